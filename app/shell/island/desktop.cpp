/*
 * Asks Windows about the monitors, the pointer, the mouse buttons and the window in front, and
 * turns the answers into plain values. Each call reads the present state and nothing is cached.
 * What Windows cannot tell becomes an empty optional, a default or a missing list entry, not an
 * error.
 */
#include "app/shell/island/desktop.hpp"

#include <shellscalingapi.h>

#include <array>

#include "base/wide.hpp"

namespace quillet::shell {
namespace {

constexpr int kKeyIsDown = 0x8000;
constexpr int kKeyWasPressed = 0x0001;
constexpr int kClassNameUnits = 64;

double scale_of(HMONITOR monitor) {
    UINT across = 0;
    UINT down = 0;
    const bool known = SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &across, &down)) && across > 0;
    // 144 dots per inch against the default of 96 give 1.5. An unknown value counts as unscaled.
    return known ? static_cast<double>(across) / USER_DEFAULT_SCREEN_DPI : 1;
}

// `list` carries the vector of read_monitors through the Windows callback. A monitor that cannot
// be read is left out, and TRUE lets the enumeration go on to the next.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, RECT*, LPARAM list) noexcept {
    MONITORINFOEXW info{};
    // Windows tells by this size that the longer structure with the device name is meant.
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back({
            .name = narrow_lossy(info.szDevice),
            .bounds = box_of(info.rcMonitor),
            .work_top = info.rcWork.top,
            .scale = scale_of(monitor),
            .primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
        });
    }
    return TRUE;
}

}  // namespace

std::vector<Monitor> read_monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::optional<Monitor> target_monitor(std::string_view screen) {
    return choose_monitor(read_monitors(), screen, cursor_pos());
}

std::optional<Pixel> cursor_pos() {
    POINT point;
    if (!GetCursorPos(&point)) return std::nullopt;
    return Pixel{point.x, point.y};
}

MouseButtons mouse_buttons() {
    // These are the physical buttons, and a left-handed user drags with the right one.
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const int left = GetAsyncKeyState(swapped ? VK_RBUTTON : VK_LBUTTON);
    // The high bit says that a button is down now, the low bit that it was pressed since the last
    // query. The low bit thus catches a click that began and ended between two polls.
    const int any = left | GetAsyncKeyState(swapped ? VK_LBUTTON : VK_RBUTTON) | GetAsyncKeyState(VK_MBUTTON);
    return {
        .left_down = (left & kKeyIsDown) != 0,
        .any_down = (any & kKeyIsDown) != 0,
        .any_pressed = (any & kKeyWasPressed) != 0,
    };
}

std::optional<PixelBox> window_bounds(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return std::nullopt;
    return box_of(rect);
}

std::optional<FrontWindow> front_window() {
    const HWND window = GetForegroundWindow();
    // There may be no foreground window for a moment, while the focus changes. The desktop and
    // hidden or minimised windows count as none.
    if (!window || window == GetDesktopWindow() || !IsWindowVisible(window) || IsIconic(window)) return std::nullopt;
    const std::optional<PixelBox> bounds = window_bounds(window);
    if (!bounds) return std::nullopt;

    // Holds 63 units and the closing zero, and longer names are cut. If the call fails, the zeroed
    // array gives an empty name.
    std::array<wchar_t, kClassNameUnits> class_name{};
    GetClassNameW(window, class_name.data(), kClassNameUnits);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // WS_CAPTION consists of two bits, one of which is WS_BORDER. Comparing with the whole mask
    // keeps a window that has just a border from passing as one with a caption.
    return FrontWindow{
        .bounds = *bounds,
        .class_name = narrow_lossy(class_name.data()),
        .has_caption = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION,
        .is_ours = process == GetCurrentProcessId(),
    };
}

}  // namespace quillet::shell
