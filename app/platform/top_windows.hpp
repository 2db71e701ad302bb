// The windows on the desktop, whoever owns them. Nothing is cached. Any thread, but a call may wait for the thread of
// one of those windows: keep them off the task runtime's workers.
#pragma once

#include <windows.h>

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

/// Restores the window if it is minimised and makes it the foreground window, even while another program holds the
/// foreground. False when the window is gone or Windows refuses.
[[nodiscard]] bool raise_window(HWND window);

}  // namespace quillet
