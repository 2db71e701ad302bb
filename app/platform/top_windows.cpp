#include "app/platform/top_windows.hpp"

#include <dwmapi.h>
#include <shellapi.h>

#include <array>

#include "app/platform/shell_objects.hpp"
#include "base/unicode.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr int kTitleBufferUnits = 512;
constexpr int kClassBufferUnits = 64;
constexpr int kMaxOwnerLevels = 16;

/// PKEY_AppUserModel_ID.
constexpr PROPERTYKEY kAppId{{0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 5};

std::vector<HWND> visible_windows() {
    std::vector<HWND> windows;
    const WNDENUMPROC collect = [](HWND window, LPARAM list) noexcept -> BOOL {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

ProcessId process_of(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

std::string title_of(HWND window) {
    std::array<wchar_t, kTitleBufferUnits> title;
    const int length = GetWindowTextW(window, title.data(), kTitleBufferUnits);
    return narrow_lossy(std::wstring_view(title.data(), length));
}

bool has_visible_owner(HWND window) {
    for (int level = 0; level < kMaxOwnerLevels; ++level) {
        window = GetWindow(window, GW_OWNER);
        if (!window) return false;
        if (IsWindowVisible(window)) return true;
    }
    return false;
}

bool is_styled_as_app(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return (style & WS_EX_APPWINDOW) ||
           (!(style & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) && !has_visible_owner(window));
}

bool is_cloaked(HWND window) {
    DWORD cloaked = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

/// The inside of a packaged app's frame, or a part of the shell.
bool is_core_window(HWND window) {
    std::array<wchar_t, kClassBufferUnits> name;
    const int length = GetClassNameW(window, name.data(), kClassBufferUnits);
    return std::wstring_view(name.data(), length) == L"Windows.UI.Core.CoreWindow";
}

bool is_on_other_desktop(const ComPtr<IVirtualDesktopManager>& desktops, HWND window) {
    BOOL here = TRUE;
    return desktops && SUCCEEDED(desktops->IsWindowOnCurrentVirtualDesktop(window, &here)) && !here;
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

/// 0 for a window that is gone, or belongs to another thread that hangs: showing that window, or sharing its input,
/// would hang this thread too.
DWORD responsive_thread_of(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return thread != GetCurrentThreadId() && IsHungAppWindow(window) ? 0 : thread;
}

bool take_foreground(HWND window, HWND foreground) {
    const DWORD foreground_thread = responsive_thread_of(foreground);
    const DWORD window_thread = GetWindowThreadProcessId(window, nullptr);
    const InputAttachment to_foreground(foreground_thread);
    const InputAttachment to_window(window_thread == foreground_thread ? 0 : window_thread);
    BringWindowToTop(window);
    return SetForegroundWindow(window);
}

}  // namespace

std::vector<TopWindow> top_level_windows() {
    std::vector<TopWindow> windows;
    for (const HWND window : visible_windows()) {
        if (GetWindow(window, GW_OWNER)) continue;
        if (std::string title = title_of(window); !title.empty())
            windows.push_back({window, process_of(window), std::move(title)});
    }
    return windows;
}

std::vector<TopWindow> app_windows() {
    const auto desktops = create_instance<IVirtualDesktopManager>(__uuidof(VirtualDesktopManager), CLSCTX_ALL);
    std::vector<TopWindow> windows;
    for (const HWND window : visible_windows()) {
        if (window == GetShellWindow() || !is_styled_as_app(window) || is_cloaked(window) || is_core_window(window))
            continue;
        const ProcessId process = process_of(window);
        if (process == GetCurrentProcessId() || is_on_other_desktop(desktops, window)) continue;
        if (std::string title(trim(title_of(window))); !title.empty())
            windows.push_back({window, process, std::move(title)});
    }
    return windows;
}

std::optional<std::string> window_app_id(HWND window) {
    ComPtr<IPropertyStore> store;
    if (FAILED(SHGetPropertyStoreForWindow(window, __uuidof(IPropertyStore), store.put_void()))) return std::nullopt;
    return property_text(store, kAppId);
}

bool bring_to_front(HWND window) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    const HWND popup = GetLastActivePopup(window);
    const HWND target = IsWindowVisible(popup) ? popup : window;
    const HWND foreground = GetForegroundWindow();
    if (target == foreground) return true;

    const InputAttachment attachment(responsive_thread_of(foreground));
    BringWindowToTop(target);
    return SetForegroundWindow(target) || GetForegroundWindow() == target;
}

bool raise_window(HWND window) {
    if (responsive_thread_of(window) == 0) return false;
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    const HWND foreground = GetForegroundWindow();
    return foreground == window || take_foreground(window, foreground) || GetForegroundWindow() == window;
}

}  // namespace quillet
