/*
 * Decides what a look at the pointer, the front window or the monitor means, without asking
 * Windows itself. `PointerTracker` remembers earlier samples so that its verdicts report changes.
 * It assumes that a click-through verdict is carried out and does not repeat it, so the caller
 * must act on each one.
 */
#include "app/shell/island/watch_rules.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace quillet::shell {
namespace {

using namespace std::chrono_literals;

constexpr auto kNearPeriod = 16ms;
constexpr auto kFarPeriod = 50ms;

// In page pixels.
constexpr double kClickMargin = 4;
// Wider than the click margin: 10 page pixels beside the box the window already takes the mouse,
// yet a click there counts as away.
constexpr double kHoverMargin = 14;
constexpr double kNearMargin = 420;

constexpr int kPixelsBelowBar = 2;

/// The desktop, the taskbar, the start menu and the task switcher.
constexpr std::string_view kShellClasses[] = {
    "Progman",
    "WorkerW",
    "Shell_TrayWnd",
    "ForegroundStaging",
    "MultitaskingViewFrame",
    "Windows.UI.Core.CoreWindow",
    "XamlExplorerHostIslandWindow",
};

bool within(const IslandRect& box, double margin, PagePoint point) {
    return box.x - margin <= point.x && point.x <= box.x + box.width + margin && box.y - margin <= point.y &&
           point.y <= box.y + box.height + margin;
}

// Compares with the last point that counted, so slow drift adds up: a distance of 0.6 is ignored,
// 1.2 from the same point is not. The first sample counts as moved.
bool has_moved(const std::optional<PagePoint>& from, PagePoint to) {
    return !from || std::abs(to.x - from->x) >= 1 || std::abs(to.y - from->y) >= 1;
}

}  // namespace

void PointerTracker::opened() {
    // Without a decided box the next sample decides anew, even if the pointer rests.
    decided_box_.reset();
    click_through_ = false;
    near_ = true;
}

PointerVerdict PointerTracker::take(const PointerSample& sample) {
    const auto& [pointer, buttons, window, box, dragging_out] = sample;
    PointerVerdict verdict;

    const bool was_down = std::exchange(any_down_, buttons.any_down);
    // `any_pressed` catches a click that began and ended between two looks; a button that stays
    // down counts once.
    const bool clicked = buttons.any_pressed || (buttons.any_down && !was_down);
    verdict.clicked_away = clicked && box.width > 0 && !within(box, kClickMargin, pointer);

    // A drag keeps the window, so that a slider goes on following and files can be dropped.
    const bool held = buttons.left_down && within(window, 0, pointer) && !dragging_out;
    const bool moved = has_moved(last_pointer_, pointer);
    // A resting pointer needs a new decision too when the box changes under it or a drag ends.
    if (moved || decided_box_ != box || (held_ && !held)) {
        verdict.click_through = decide_click_through(box, pointer, held);
    }
    if (!moved) return verdict;

    last_pointer_ = pointer;
    const bool was_near = std::exchange(near_, within(window, kNearMargin, pointer));
    // The sample that leaves the near zone is still sent, so the page learns that the pointer has
    // gone.
    if (near_ || was_near) verdict.cursor = pointer;
    return verdict;
}

std::chrono::milliseconds PointerTracker::period() const {
    return near_ ? kNearPeriod : kFarPeriod;
}

std::optional<bool> PointerTracker::decide_click_through(const IslandRect& box, PagePoint pointer, bool held) {
    decided_box_ = box;
    held_ = held;
    const bool wanted = !held && !(box.width > 0 && within(box, kHoverMargin, pointer));
    if (std::exchange(click_through_, wanted) == wanted) return std::nullopt;
    return wanted;
}

bool hovers_resting_bar(const PixelBox& bar, Pixel pointer) {
    // All edges are inclusive: a bar from 0 to 6 is hovered down to y 8.
    return bar.left <= pointer.x && pointer.x <= bar.right && bar.top <= pointer.y &&
           pointer.y <= bar.bottom + kPixelsBelowBar;
}

bool is_full_screen(const FrontWindow& window, const Monitor& monitor) {
    const PixelBox& outer = window.bounds;
    const PixelBox& inner = monitor.bounds;
    const bool covers = outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
                        outer.bottom >= inner.bottom;
    return covers && !window.has_caption && !window.is_ours &&
           std::ranges::count(kShellClasses, window.class_name) == 0;
}

bool same_layout(const Monitor& a, const Monitor& b) {
    const auto signature = [](const Monitor& monitor) {
        // With the usable top in it, a taskbar that appears at the top counts as a change. A new
        // name or primary flag does not.
        return std::tuple(monitor.bounds.left, usable_top(monitor), monitor.bounds.width(), monitor.bounds.height(),
                          monitor.scale);
    };
    return signature(a) == signature(b);
}

}  // namespace quillet::shell
