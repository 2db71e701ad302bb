/*
 * Polls the mouse, the monitor and the front window on a thread of its own, and turns what it sees
 * into events for the page. The thread alternates between a loop for the open island and one for
 * the resting bar; each returns when the shared state changes or the thread is to stop. Changes to
 * the window are posted to the main thread.
 */
#include "app/shell/island/watcher.hpp"

#include <utility>

#include "app/shell/island/desktop.hpp"

namespace quillet::shell {
namespace {

constexpr std::chrono::milliseconds kClosedPeriod{250};
constexpr unsigned kPassesPerFullScreenTest = 4;
// About every 0.5 s while the pointer is near (30 × 16 ms) and every 1.5 s while it is far (30 ×
// 50 ms).
constexpr unsigned kPassesPerLayoutCheck = 30;

}  // namespace

IslandWatcher::IslandWatcher(const Guarded<IslandState>& state, host::IslandWindow& window,
                             const SharedSettings& settings, MainThread& main_thread, Events& events, Log& log)
    : state_(state),
      window_(window),
      settings_(settings),
      main_thread_(main_thread),
      events_(events),
      log_(log),
      worker_(log, "island watcher", [this](Wakeup& wakeup) {
          while (!wakeup.stopped()) {
              if (state_.copy().collapsed) {
                  watch_closed(wakeup);
              } else {
                  watch_open(wakeup);
              }
          }
      }) {}

void IslandWatcher::watch_open(Wakeup& wakeup) {
    // A full-screen window may have had the bar hidden before the island opened.
    set_hidden(false);
    // The click that opened the island must not count as one beside it.
    mouse_buttons();
    tracker_.opened();
    const std::uint64_t epoch = state_.copy().epoch;
    for (unsigned pass = 1; wakeup.pause(tracker_.period()); ++pass) {
        const IslandState state = state_.copy();
        // A collapse and a reopening between two looks leave `collapsed` false but raise the epoch
        // by 2, say from 5 to 7. Returning makes the thread enter again and reset the tracker.
        if (state.collapsed || state.epoch != epoch) return;
        if (pass % kPassesPerLayoutCheck == 0) check_layout();
        follow_pointer(state);
    }
}

void IslandWatcher::follow_pointer(const IslandState& state) {
    const std::optional<PixelBox> bounds = window_bounds(window_.handle());
    const std::optional<Pixel> pointer = cursor_pos();
    if (!bounds || !pointer) return;
    // At scale 1.5 a pointer 300 pixels to the right of the window's left side is at 200 in the
    // page.
    const double scale = window_.scale_factor() * state.size_factor;
    const PointerVerdict verdict = tracker_.take({
        .pointer = {(pointer->x - bounds->left) / scale, (pointer->y - bounds->top) / scale},
        .buttons = mouse_buttons(),
        .window = {0, 0, bounds->width() / scale, bounds->height() / scale},
        .open_box = state.open,
        .dragging_out = state.dragging_out,
    });
    if (verdict.clicked_away) events_.emit_to_island("clicked-away", nullptr);
    if (verdict.click_through) set_click_through(*verdict.click_through, state.epoch);
    if (verdict.cursor) events_.emit_to_island("cursor", {{"x", verdict.cursor->x}, {"y", verdict.cursor->y}});
}

void IslandWatcher::check_layout() {
    const std::optional<Monitor> monitor = target_monitor(settings_.get().screen);
    if (!monitor) return;
    // The first look only records the monitor. When none is found, the last known one is kept for
    // the next comparison.
    const std::optional<Monitor> before = std::exchange(last_monitor_, monitor);
    if (!before || same_layout(*before, *monitor)) return;
    log_.write_log("display layout changed — repositioning");
    events_.emit_to_island("screen-changed", nullptr);
}

void IslandWatcher::set_click_through(bool on, std::uint64_t epoch) {
    // `Island::set_collapsed` runs on the main thread too, so the epoch cannot change between the
    // test and the call. The task refers to the state and the window, not to the watcher, so those
    // two must outlive it.
    main_thread_.post([&state = state_, &window = window_, on, epoch] {
        // If the island has collapsed meanwhile, this would leave a resting bar that cannot be clicked.
        if (state.copy().epoch == epoch) window.set_click_through(on);
    });
}

void IslandWatcher::watch_closed(Wakeup& wakeup) {
    // The wake-up for this very collapse is spent: the first look comes a whole period later.
    if (!wakeup.wait_for({}) || !state_.copy().collapsed) return;
    for (unsigned pass = 1; wakeup.wait_for(kClosedPeriod); ++pass) {
        const IslandState state = state_.copy();
        if (!state.collapsed) return;
        // Sent again at each look while the pointer stays on the bar.
        if (!hidden_ && is_hovered(state)) events_.emit_to_island("closed-hover", nullptr);
        if (pass % kPassesPerFullScreenTest == 0) set_hidden(is_covered());
    }
}

bool IslandWatcher::is_hovered(const IslandState& state) const {
    const std::optional<PixelBox> bounds = window_bounds(window_.handle());
    const std::optional<Pixel> pointer = cursor_pos();
    if (!bounds || !pointer) return false;
    const PixelBox bar = rect_to_physical(state.closed, window_.scale_factor() * state.size_factor);
    return hovers_resting_bar(bar, {pointer->x - bounds->left, pointer->y - bounds->top});
}

bool IslandWatcher::is_covered() const {
    const Settings settings = settings_.get();
    // With the setting off a hidden bar comes back at the next test.
    if (!settings.hide_fullscreen) return false;
    const std::optional<Monitor> monitor = target_monitor(settings.screen);
    const std::optional<FrontWindow> front = front_window();
    return monitor && front && is_full_screen(*front, *monitor);
}

void IslandWatcher::set_hidden(bool hidden) {
    // `hidden_` is what was last asked for, which the main thread may not have done yet. Only the
    // watcher's thread uses it, so it needs no lock.
    if (std::exchange(hidden_, hidden) == hidden) return;
    main_thread_.post([&window = window_, hidden] { hidden ? window.hide() : window.show(); });
}

}  // namespace quillet::shell
