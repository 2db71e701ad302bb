// The windows on the desktop, whoever owns them. Nothing is cached. Any thread, but a call may wait for the thread of
// one of those windows: keep them off the task runtime's workers.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "app/platform/process_table.hpp"

namespace quillet {

struct TopWindow {
    HWND handle = nullptr;
    ProcessId process = 0;
    /// Cut at 511 UTF-16 units.
    std::string title;
};

/// The visible top-level windows that have a title and no owner, from front to back.
[[nodiscard]] std::vector<TopWindow> top_level_windows();

/// The windows of other processes that the user could switch to on this virtual desktop, from front to back, with
/// their titles trimmed. On a thread outside any COM apartment those of the other desktops are among them.
[[nodiscard]] std::vector<TopWindow> app_windows();

/// The application user model id that the window itself carries. The thread must be in a COM apartment.
[[nodiscard]] std::optional<std::string> window_app_id(HWND window);

/// Switches to the window as the taskbar does: to its open dialog, if it has one. False when Windows refuses.
[[nodiscard]] bool bring_to_front(HWND window);

/// Restores the window if it is minimised and makes it the foreground window, even while another program holds the
/// foreground. False when the window is gone or hung, or Windows refuses.
[[nodiscard]] bool raise_window(HWND window);

}  // namespace quillet
