/*
 * Carries out what the page asks of its window, and moves the window when the settings change.
 * Every placement goes through `place_island`, which finds the monitor, moves the window and clips
 * it. `state_` is shared with the watcher's thread, so it is touched only under its lock or read
 * as a copy. `start` has to run before the page collapses or opens the island, because that wakes
 * the watcher.
 */
#include "app/shell/island/island.hpp"

#include <utility>

#include "app/shell/island/desktop.hpp"
#include "app/shell/island/placement.hpp"

namespace quillet::shell {
namespace {

IslandRect read_rect(const Args& args) {
    return {args.number("x"), args.number("y"), args.number("width"), args.number("height")};
}

}  // namespace

Island::Island(host::IslandWindow& window, host::WebView& web_view, const SharedSettings& settings,
               const Translator& translator, MainThread& main_thread, Events& events, Log& log)
    : window_(window),
      web_view_(web_view),
      settings_(settings),
      translator_(translator),
      main_thread_(main_thread),
      events_(events),
      log_(log) {}

void Island::register_commands(CommandTable& table) {
    table.on_main("fit_zoom", [this](const Args& args) { return fit_zoom(args.number("dpr")); });
    table.on_main("focus_window", [this](const Args& args) { focus_window(args.flag("focused")); });
    table.on_main("list_monitors", [this] { return monitor_choices(read_monitors(), translator_); });
    table.on_main("reposition", [this] { reposition(); });
    table.on_main("set_island_rect", [this](const Args& args) { state_.lock()->open = read_rect(args); });
    table.on_main("set_collapsed", [this](const Args& args) {
        const bool collapsed = args.flag("collapsed");
        set_collapsed(collapsed, read_rect(args));
    });
}

void Island::start(const Settings& settings) {
    // Placing comes first, as it stores the size factor that the watcher's thread reads.
    place_island(island_view(settings), std::nullopt);
    watcher_.emplace(state_, window_, settings_, main_thread_, events_, log_);
}

void Island::settings_saved(const Settings& before, const Settings& now) {
    const IslandView view = island_view(now);
    // Resolved views are compared, so a change to unrelated settings moves nothing.
    if (view == island_view(before)) return;
    // Unclipped, as the resting bar is about to lie elsewhere in the window. The page cuts it out again.
    place_island(view, std::nullopt);
    emit_placed(view);
}

void Island::set_collapsed(bool collapsed, const IslandRect& bar) {
    {
        // Everything changes under one lock, which is let go before `place_island` takes it again.
        // The bar sent with an opening is ignored, so `closed` keeps the last resting one.
        const auto state = state_.lock();
        state->collapsed = collapsed;
        ++state->epoch;
        if (collapsed) state->closed = bar;
    }
    // Cuts short the closed wait of up to 250 ms, so that an opening is noticed at once.
    watcher_->wake();
    place_island(island_view(settings_.get()), collapsed ? std::optional(bar) : std::nullopt);
    window_.set_click_through(false);
    web_view_.set_memory_target(collapsed ? host::WebView::MemoryTarget::low : host::WebView::MemoryTarget::normal);
}

void Island::reposition() {
    const IslandView view = island_view(settings_.get());
    const IslandState state = state_.copy();
    place_island(view, state.collapsed ? std::optional(state.closed) : std::nullopt);
    emit_placed(view);
}

bool Island::fit_zoom(double dpr) {
    // On a monitor of scale 1.5 with size "small" the goal is 1.5 × 0.88 = 1.32; a page that
    // reports 1.5 at zoom 1 then gets zoom 0.88.
    const double scale = window_.scale_factor() * state_.copy().size_factor;
    const std::optional<double> zoom = corrected_zoom(page_zoom_, dpr, scale);
    if (!zoom) return false;
    log_.write_log("webview dpr {} != window scale {} — setting zoom {:.3f}", dpr, scale, *zoom);
    // Each correction builds on the last, so one that was refused must not count.
    if (!web_view_.set_zoom(*zoom)) return false;
    page_zoom_ = *zoom;
    return true;
}

void Island::focus_window(bool focused) {
    window_.set_focusable(focused);
    if (focused) {
        // Read before the island takes the focus, as afterwards the island itself would be in
        // front.
        focus_return_window_ = GetForegroundWindow();
        window_.focus();
        return;
    }
    const HWND earlier = std::exchange(focus_return_window_, nullptr);
    // A user who has gone to another program meanwhile stays there.
    if (earlier && earlier != window_.handle() && GetForegroundWindow() == window_.handle()) {
        SetForegroundWindow(earlier);
    }
}

void Island::place_island(const IslandView& view, const std::optional<IslandRect>& region) {
    const std::optional<Monitor> monitor = target_monitor(view.screen);
    // Without a monitor the window, its region and the stored size factor all stay as they were.
    if (!monitor) return;
    state_.lock()->size_factor = view.size_factor;
    place_window(window_.handle(), view, *monitor, log_);
    const double scale = monitor->scale * view.size_factor;
    set_island_region(window_.handle(), region ? std::optional(rect_to_physical(*region, scale)) : std::nullopt);
}

void Island::emit_placed(const IslandView& view) {
    events_.emit_to_island("placed", {{"at", island_anchor(view, target_monitor(view.screen))}});
}

}  // namespace quillet::shell
