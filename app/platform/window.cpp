#include "app/platform/window.hpp"

#include "app/platform/errors.hpp"
#include "base/wide.hpp"

namespace quillet {

Result<Window> Window::create(const WindowSpec& spec, WindowHandler handler) {
    const std::wstring class_name = widen(spec.class_name);
    const WNDCLASSEXW window_class{
        .cbSize = sizeof(WNDCLASSEXW),
        .lpfnWndProc = procedure,
        .hInstance = GetModuleHandleW(nullptr),
        .hCursor = LoadCursorW(nullptr, IDC_ARROW),
        // In a see-through window, what GDI paints black is transparent.
        .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
        .lpszClassName = class_name.c_str(),
    };
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return fail(last_error());

    Window window;
    window.state_ = std::make_unique<State>();
    window.state_->handler = std::move(handler);
    const std::wstring title = widen(spec.title);
    if (!CreateWindowExW(spec.extended_style, class_name.c_str(), title.c_str(), spec.style, 0, 0, spec.size.cx,
                         spec.size.cy, spec.parent, nullptr, window_class.hInstance, window.state_.get())) {
        return fail(last_error());
    }
    return window;
}

Result<Window> Window::create_hidden(std::string class_name, WindowHandler handler) {
    return create({.class_name = std::move(class_name)}, std::move(handler));
}

Result<Window> Window::create_message_only(std::string class_name, WindowHandler handler) {
    return create({.class_name = std::move(class_name), .style = 0, .extended_style = 0, .parent = HWND_MESSAGE},
                  std::move(handler));
}

Window::State::~State() {
    if (!handle) return;
    // The handler's owner is being destroyed, so it must not hear the window's last messages.
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    DestroyWindow(handle);
}

LRESULT CALLBACK Window::procedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) noexcept {
    if (id == WM_NCCREATE) {
        auto* const created = static_cast<State*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
        created->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    if (auto* const state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        if (id == WM_NCDESTROY) state->handle = nullptr;
        if (const std::optional<LRESULT> answer = state->handler({window, id, wparam, lparam})) return *answer;
    }
    return id == WM_CLOSE ? 0 : DefWindowProcW(window, id, wparam, lparam);
}

}  // namespace quillet
