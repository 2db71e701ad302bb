#include "app/system/notices/notices.hpp"

#include "app/platform/process_identity.hpp"
#include "app/platform/shell_launch.hpp"
#include "app/platform/shell_objects.hpp"
#include "app/platform/top_windows.hpp"
#include "app/system/notices/centre.hpp"
#include "app/system/notices/notices_thread.hpp"

namespace quillet::system {
namespace {

AppIdentity identity_of(const TopWindow& window) {
    if (std::optional<std::string> own_id = window_app_id(window.handle)) return {.app_id = std::move(own_id)};
    ProcessIdentity process = process_identity(window.process);
    return {std::move(process.app_id), std::move(process.image)};
}

/// Tries the app's frontmost window only.
bool bring_app_forward(const std::string& app_id) {
    const Apartment apartment(Apartment::kSingleThreaded);
    const AppIdentity app{app_id, shell_item_target(apps_folder_item(app_id))};
    for (const TopWindow& window : app_windows()) {
        if (window_belongs_to(identity_of(window), app)) return bring_to_front(window.handle);
    }
    return false;
}

/// Whatever the shell leaves in the apartment of a launch ends with it, and not with a thread of the pool.
bool launch_on_own_thread(const std::string& app_id) {
    return in_own_single_threaded_apartment([&] { return launch_app_by_id(app_id); }, false);
}

}  // namespace

Notices::Notices(MainThread& main_thread, const Clock& clock, Events& events, Log& log)
    : main_thread_(main_thread), watcher_(log, "notices", [this, &clock, &events, &log](const Watch& watch) {
          notices_thread(watch, store_, clock, events, log);
      }) {}

void Notices::register_commands(CommandTable& table) {
    table.on_pool(
        "notices_access", [this](const Args& args) { return notices_access(args.flag("ask")); },
        Json(access_name(NoticeAccess::unsupported)));
    table.on_pool(
        "notice_open", [this](const Args& args) { return notice_open(args.uint32("id")); }, Json(false));
    table.on_pool(
        "notice_dismiss", [this](const Args& args) { return notice_dismiss(args.uint32("id")); }, Json(false));
}

std::string Notices::notices_access(bool ask) const {
    const Apartment apartment(Apartment::kMultiThreaded);
    NoticeAccess access = listener_access();
    if (ask && access == NoticeAccess::unknown) access = request_notice_access(main_thread_);
    return std::string(access_name(access));
}

bool Notices::notice_open(NoticeId id) const {
    const std::optional<std::string> app_id = store_.app_id_of(id);
    return app_id && (bring_app_forward(*app_id) || launch_on_own_thread(*app_id));
}

bool Notices::notice_dismiss(NoticeId id) const {
    const Apartment apartment(Apartment::kMultiThreaded);
    return store_.app_id_of(id) && remove_toast(id);
}

}  // namespace quillet::system
