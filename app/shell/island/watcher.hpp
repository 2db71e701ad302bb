#pragma once

#include <optional>

#include "app/core/events.hpp"
#include "app/core/main_thread.hpp"
#include "app/core/shared_settings.hpp"
#include "app/core/worker.hpp"
#include "app/host/island_window.hpp"
#include "app/shell/island/state.hpp"
#include "app/shell/island/watch_rules.hpp"
#include "base/guarded.hpp"

namespace quillet::shell {

/// Polls on a thread of its own for what a window that lets the mouse through cannot hear. Around the open island it
/// switches click-through and sends "cursor", "clicked-away" and "screen-changed"; for the resting one it sends
/// "closed-hover" and hides it behind full-screen windows.
///
/// It only reads the window. Changing it sends messages to the main thread, so changes are posted there, and what the
/// watcher is given outlives those jobs.
class IslandWatcher {
public:
    IslandWatcher(const Guarded<IslandState>& state, host::IslandWindow& window, const SharedSettings& settings,
                  MainThread& main_thread, Events& events, Log& log);

    /// Call when the island has collapsed or expanded.
    void wake() { worker_.wake(); }

private:
    void watch_open(Wakeup& wakeup);
    void follow_pointer(const IslandState& state);
    void check_layout();
    void set_click_through(bool on, std::uint64_t epoch);

    void watch_closed(Wakeup& wakeup);
    [[nodiscard]] bool is_hovered(const IslandState& state) const;
    [[nodiscard]] bool is_covered() const;
    void set_hidden(bool hidden);

    const Guarded<IslandState>& state_;
    host::IslandWindow& window_;
    const SharedSettings& settings_;
    MainThread& main_thread_;
    Events& events_;
    Log& log_;

    PointerTracker tracker_;
    std::optional<Monitor> last_monitor_;
    bool hidden_ = false;
    Worker worker_;
};

}  // namespace quillet::shell
