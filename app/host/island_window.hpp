#pragma once

#include <functional>
#include <memory>

#include "app/platform/window.hpp"
#include "base/result.hpp"

namespace quillet::host {

/// The program's one visible window: see-through, frameless, above all others and without a taskbar button. It starts
/// hidden, 240 by 6 logical pixels large and not focusable. Placing and clipping it is done through its handle.
///
/// Main thread only, unless a method says otherwise.
class IslandWindow {
public:
    enum class Change { moved, resized, focused };

    [[nodiscard]] static Result<std::unique_ptr<IslandWindow>> create();

    /// Any thread may call.
    [[nodiscard]] HWND handle() const { return window_.handle(); }
    /// Physical pixels for each logical one, on the monitor that the window is on. Any thread may call.
    [[nodiscard]] double scale_factor() const;

    /// Leaves the keyboard focus where it is.
    void show();
    void hide();

    /// Whether a click activates the window.
    void set_focusable(bool focusable);
    /// Makes it the foreground window, as far as Windows lets it, and gives the page the keyboard.
    void focus();
    /// Whether the mouse reaches what lies behind the window instead of the page.
    void set_click_through(bool on);

    /// There is one listener: the web view that fills the window.
    void set_listener(std::function<void(Change)> listener) { listener_ = std::move(listener); }

private:
    IslandWindow() = default;

    std::optional<LRESULT> on_message(const WindowMessage& message);
    void notify(Change change) const;
    /// Whether the style changed.
    bool set_extended_style(LONG_PTR bits, bool on);

    std::function<void(Change)> listener_;
    bool focusable_ = false;
    Window window_;
};

}  // namespace quillet::host
