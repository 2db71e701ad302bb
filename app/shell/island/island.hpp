#pragma once

#include <optional>

#include "app/core/feature.hpp"
#include "app/host/web_view.hpp"
#include "app/shell/island/watcher.hpp"

namespace quillet::shell {

/// Keeps the window in step with the island that the page draws in it: its place, its zoom, the part of it that takes
/// the mouse, and the keyboard focus. Main thread only, unless a method says otherwise.
class Island final : public Feature {
public:
    Island(host::IslandWindow& window, host::WebView& web_view, const SharedSettings& settings,
           const Translator& translator, MainThread& main_thread, Events& events, Log& log);

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override;
    void settings_saved(const Settings& before, const Settings& now) override;

    /// While files are dragged out of the island, the held button does not keep the window in the way of their target.
    /// Any thread may call.
    void set_dragging_out(bool dragging) { state_.lock()->dragging_out = dragging; }

private:
    void set_collapsed(bool collapsed, const IslandRect& bar);
    void reposition();
    [[nodiscard]] bool fit_zoom(double dpr);
    void focus_window(bool focused);

    void place_island(const IslandView& view, const std::optional<IslandRect>& region);
    void emit_placed(const IslandView& view);

    host::IslandWindow& window_;
    host::WebView& web_view_;
    const SharedSettings& settings_;
    const Translator& translator_;
    MainThread& main_thread_;
    Events& events_;
    Log& log_;

    double page_zoom_ = 1;
    /// The window that was in front when the island took the keyboard.
    HWND focus_return_window_ = nullptr;
    Guarded<IslandState> state_;
    std::optional<IslandWatcher> watcher_;
};

}  // namespace quillet::shell
