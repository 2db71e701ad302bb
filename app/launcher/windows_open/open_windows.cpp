#include "app/launcher/windows_open/open_windows.hpp"

#include <chrono>
#include <future>

#include "app/launcher/windows_open/capture.hpp"
#include "app/platform/com.hpp"
#include "app/platform/png.hpp"
#include "app/platform/process_identity.hpp"
#include "app/platform/top_windows.hpp"
#include "base/text.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMaxRows = 24;
constexpr std::chrono::seconds kPicturePatience{2};

}  // namespace

void OpenWindows::register_commands(CommandTable& table) {
    table.on_pool(
        "windows_list", [this] { return list(); }, Json::array());
    table.on_pool(
        "window_picture", [this](const Args& args) { return picture(args.text("id")); }, Json());
    table.on_pool(
        "window_show", [this](const Args& args) { return show(args.text("id")); }, Json(false));
    table.on_pool(
        "window_close", [this](const Args& args) { return close(args.text("id")); }, Json(false));
}

Json OpenWindows::list() {
    // The names and icons come from the shell's items, which belong in a single-threaded apartment.
    const Apartment apartment(Apartment::kSingleThreaded);
    const HWND foreground = GetForegroundWindow();
    const HWND foreground_owner = GetAncestor(foreground, GA_ROOTOWNER);
    slots_.forget_closed();

    Json rows = Json::array();
    std::map<ProcessId, ProcessIdentity> identities;
    for (const auto& [handle, process, title] : app_windows()) {
        if (!identities.contains(process)) identities[process] = process_identity(process);
        const ProcessIdentity& identity = identities[process];
        if (ends_with_ignore_case(identity.image, R"(\quillet.exe)")) continue;

        const std::string app_id = window_app_id(handle).value_or(identity.app_id.value_or(std::string()));
        const AppLook look = looks_.of(app_id, identity.image);
        rows.push_back({{"id", slots_.id_of({handle, process, identity.start})},
                        {"title", title},
                        {"app", look.name},
                        {"icon", look.icon},
                        {"minimized", IsIconic(handle) != FALSE},
                        {"front", handle == foreground || handle == foreground_owner}});
        if (rows.size() == kMaxRows) break;
    }
    return rows;
}

std::optional<std::string> OpenWindows::picture(std::string_view id) const {
    const std::optional<HWND> window = slots_.find_listed_window(id);
    if (!window) return std::nullopt;

    // A capture cannot be interrupted, so it gets a thread that can be left behind.
    std::packaged_task<std::optional<Pixels>()> capture([window] { return capture_window(*window); });
    std::future<std::optional<Pixels>> captured = capture.get_future();
    runtime_.post_blocking(std::move(capture));
    if (captured.wait_for(kPicturePatience) != std::future_status::ready) return std::nullopt;
    const std::optional<Pixels> pixels = captured.get();
    return pixels ? png_data_url(*pixels) : std::nullopt;
}

bool OpenWindows::show(std::string_view id) const {
    const std::optional<HWND> window = slots_.find_listed_window(id);
    return window && bring_to_front(*window);
}

bool OpenWindows::close(std::string_view id) const {
    const std::optional<HWND> window = slots_.find_listed_window(id);
    if (!window) return false;
    if (IsWindowEnabled(*window)) return PostMessageW(*window, WM_CLOSE, 0, 0);
    // A dialog of its own holds it, and the user has to answer that first.
    std::ignore = bring_to_front(*window);
    return false;
}

}  // namespace quillet::launcher
