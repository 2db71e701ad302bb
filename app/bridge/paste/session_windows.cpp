/*
 * Finds top-level windows by the process that owns them and raises one, either for a given process
 * or for the desktop app. The app is tried in three ways, each only when the one before failed:
 * raise a window it has, start its program, open its address.
 */
#include "app/bridge/paste/session_windows.hpp"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "app/bridge/last_path_part.hpp"
#include "app/platform/com.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/process.hpp"
#include "app/platform/top_windows.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::bridge {
namespace {

constexpr std::string_view kDesktopApp = "claude.exe";

bool raise_desktop_app() {
    const ProcessTable processes = process_table();
    for (const TopWindow& window : top_level_windows()) {
        const auto owner = processes.find(window.process);
        // The first window of the app decides: if it cannot be raised, its other windows are not
        // tried.
        if (owner != processes.end() && equals_ignore_case(owner->second.name, kDesktopApp)) {
            return raise_window(window.handle);
        }
    }
    return false;
}

bool start_desktop_app() {
    const std::optional<std::string> local = env_var("LOCALAPPDATA");
    return local && spawn_child({.program = (Path(*local) / "AnthropicClaude" / kDesktopApp).text()});
}

/// The packaged app is not in that folder, but answers to its address.
bool open_desktop_address() {
    // Shell extensions may need COM on this thread. SEE_MASK_NOASYNC makes the call finish its
    // work before it returns, while the apartment still exists.
    const Apartment apartment(Apartment::kSingleThreaded);
    SHELLEXECUTEINFOW request{.cbSize = sizeof request,
                              .fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI,
                              .lpVerb = L"open",
                              .lpFile = L"claude://",
                              .nShow = SW_SHOWNORMAL};
    return apartment && ShellExecuteExW(&request);
}

}  // namespace

bool bring_session_forward(ProcessId process, std::string_view folder) {
    std::vector<TopWindow> windows = top_level_windows();
    std::erase_if(windows, [&](const TopWindow& window) { return window.process != process; });
    if (windows.empty()) return false;
    // For a folder named "Shop" this is "shop", which matches a title in any case. An empty hint
    // is contained in every title, so the first window is chosen.
    const std::string hint = to_lower(last_path_part(folder));
    const auto named =
        std::ranges::find_if(windows, [&](const TopWindow& window) { return to_lower(window.title).contains(hint); });
    return raise_window(named != windows.end() ? named->handle : windows.front().handle);
}

bool is_in_front(ProcessId process) {
    DWORD owner = 0;
    // With no foreground window the handle is null and the call gives 0, which counts as not in
    // front.
    return GetWindowThreadProcessId(GetForegroundWindow(), &owner) != 0 && owner == process;
}

bool open_session_app() {
    return raise_desktop_app() || start_desktop_app() || open_desktop_address();
}

}  // namespace quillet::bridge
