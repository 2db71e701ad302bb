#include "app/platform/top_windows.hpp"

#include <array>

#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr int kTitleBufferUnits = 512;

BOOL CALLBACK collect_window(HWND window, LPARAM list) noexcept {
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return TRUE;
    std::array<wchar_t, kTitleBufferUnits> title;
    const int length = GetWindowTextW(window, title.data(), kTitleBufferUnits);
    if (length <= 0) return TRUE;

    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    reinterpret_cast<std::vector<TopWindow>*>(list)->push_back(
        {window, process, narrow_lossy(std::wstring_view(title.data(), length))});
    return TRUE;
}

/// Shares another thread's input state, and with it that thread's right to choose the foreground window.
class InputAttachment {
public:
    /// Attaches to nothing for 0 and for the calling thread.
    explicit InputAttachment(DWORD thread) {
        const DWORD own = GetCurrentThreadId();
        if (thread != 0 && thread != own && AttachThreadInput(own, thread, TRUE)) thread_ = thread;
    }
    InputAttachment(const InputAttachment&) = delete;
    InputAttachment& operator=(const InputAttachment&) = delete;
    ~InputAttachment() {
        if (thread_ != 0) AttachThreadInput(GetCurrentThreadId(), thread_, FALSE);
    }

private:
    DWORD thread_ = 0;
};

bool take_foreground(HWND window, HWND foreground) {
    const DWORD foreground_thread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD window_thread = GetWindowThreadProcessId(window, nullptr);
    const InputAttachment to_foreground(foreground_thread);
    const InputAttachment to_window(window_thread == foreground_thread ? 0 : window_thread);
    BringWindowToTop(window);
    return SetForegroundWindow(window);
}

}  // namespace

std::vector<TopWindow> top_level_windows() {
    std::vector<TopWindow> windows;
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool raise_window(HWND window) {
    if (!IsWindow(window)) return false;
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    const HWND foreground = GetForegroundWindow();
    return foreground == window || take_foreground(window, foreground) || GetForegroundWindow() == window;
}

}  // namespace quillet
