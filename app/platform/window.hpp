#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace quillet {

struct WindowMessage {
    HWND window;
    UINT id;
    WPARAM wparam;
    LPARAM lparam;
};

/// Answers a message, or leaves it to Windows with `std::nullopt`. It is called as early as during the window's
/// creation, and again from inside itself whenever it pumps messages. It must not throw or destroy its own window.
using WindowHandler = std::function<std::optional<LRESULT>(const WindowMessage&)>;

struct WindowSpec {
    /// Registered on first use. Other processes can find the window by it.
    std::string class_name;
    std::string title;
    DWORD style = WS_POPUP;
    DWORD extended_style = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    SIZE size{};
    HWND parent = nullptr;
};

/// Owns a window, which WM_CLOSE does not destroy. Create and destroy it on the thread that pumps its messages.
class Window {
public:
    [[nodiscard]] static Result<Window> create(const WindowSpec& spec, WindowHandler handler);

    /// A top-level window that is never shown. It hears broadcasts such as "TaskbarCreated" and can own a menu.
    [[nodiscard]] static Result<Window> create_hidden(std::string class_name, WindowHandler handler);

    /// Hears only what is sent to it. `FindWindowExW(HWND_MESSAGE, ...)` finds it.
    [[nodiscard]] static Result<Window> create_message_only(std::string class_name, WindowHandler handler);

    /// Owns no window.
    Window() = default;

    [[nodiscard]] HWND handle() const { return state_ ? state_->handle : nullptr; }

private:
    struct State {
        ~State();

        WindowHandler handler;
        HWND handle = nullptr;
    };

    static LRESULT CALLBACK procedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) noexcept;

    std::unique_ptr<State> state_;
};

}  // namespace quillet
