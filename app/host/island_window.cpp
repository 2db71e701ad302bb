#include "app/host/island_window.hpp"

#include <dwmapi.h>

#include "base/handle.hpp"

namespace quillet::host {
namespace {

constexpr SIZE kFirstSize{240, 6};
constexpr BYTE kOpaque = 255;

SIZE first_size() {
    const int dpi = static_cast<int>(GetDpiForSystem());
    return {MulDiv(kFirstSize.cx, dpi, USER_DEFAULT_SCREEN_DPI), MulDiv(kFirstSize.cy, dpi, USER_DEFAULT_SCREEN_DPI)};
}

/// Blurring an empty region blurs nothing, but makes the compositor honour the alpha of the window's pixels.
void make_see_through(HWND window) {
    const Unique<HRGN, DeleteObject> nothing(CreateRectRgn(0, 0, -1, -1));
    const DWM_BLURBEHIND blur{.dwFlags = DWM_BB_ENABLE | DWM_BB_BLURREGION, .fEnable = TRUE, .hRgnBlur = nothing.get()};
    DwmEnableBlurBehindWindow(window, &blur);
}

void move_to(HWND window, const RECT& box) {
    SetWindowPos(window, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

Result<std::unique_ptr<IslandWindow>> IslandWindow::create() {
    std::unique_ptr<IslandWindow> island(new IslandWindow);
    const WindowSpec spec{
        .class_name = "QuilletIsland",
        .title = "Quillet",
        .style = WS_POPUP,
        .extended_style = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
        .size = first_size(),
    };
    ASSIGN_OR_RETURN(island->window_, Window::create(spec, std::bind_front(&IslandWindow::on_message, island.get())));
    make_see_through(island->handle());
    return island;
}

double IslandWindow::scale_factor() const {
    const UINT dpi = GetDpiForWindow(handle());
    return dpi == 0 ? 1.0 : static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

void IslandWindow::show() {
    // Not ShowWindow: its first call obeys the start-up information of whoever launched the program.
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void IslandWindow::hide() {
    ShowWindow(handle(), SW_HIDE);
}

void IslandWindow::set_focusable(bool focusable) {
    focusable_ = focusable;
    set_extended_style(WS_EX_NOACTIVATE, !focusable);
}

void IslandWindow::focus() {
    if (!SetForegroundWindow(handle())) {
        // Windows grants the foreground to the process of the last input, and a click on the page went to the
        // browser's. A mouse event that does nothing makes it ours.
        INPUT nothing{.type = INPUT_MOUSE};
        SendInput(1, &nothing, sizeof nothing);
        SetForegroundWindow(handle());
    }
    notify(Change::focused);
}

void IslandWindow::set_click_through(bool on) {
    // A window that has just become layered is not drawn until it has attributes.
    if (set_extended_style(WS_EX_TRANSPARENT | WS_EX_LAYERED, on) && on) {
        SetLayeredWindowAttributes(handle(), 0, kOpaque, LWA_ALPHA);
    }
}

std::optional<LRESULT> IslandWindow::on_message(const WindowMessage& message) {
    switch (message.id) {
        case WM_MOUSEACTIVATE: return focusable_ ? MA_ACTIVATE : MA_NOACTIVATE;
        case WM_MOVE: notify(Change::moved); return 0;
        case WM_SIZE: notify(Change::resized); return 0;
        case WM_SETFOCUS: notify(Change::focused); return 0;
        case WM_DPICHANGED: move_to(message.window, *reinterpret_cast<const RECT*>(message.lparam)); return 0;
        case WM_DWMCOMPOSITIONCHANGED: make_see_through(message.window); return 0;
        default: return std::nullopt;
    }
}

void IslandWindow::notify(Change change) const {
    if (listener_) listener_(change);
}

bool IslandWindow::set_extended_style(LONG_PTR bits, bool on) {
    const LONG_PTR before = GetWindowLongPtrW(handle(), GWL_EXSTYLE);
    const LONG_PTR after = on ? before | bits : before & ~bits;
    if (after != before) SetWindowLongPtrW(handle(), GWL_EXSTYLE, after);
    return after != before;
}

}  // namespace quillet::host
