/*
 * Talks to the system's notification listener: asks for access, lists the toasts now present,
 * reads their words and removes them. `present_toasts` yields the notifications by id, and
 * `read_toast` then reads one of them into a plain `Toast`, so that deciding what to show needs no
 * system calls. Apart from that, `is_user_busy_now` collects two readings of the system's state
 * and leaves the judgement to `user_is_busy`.
 */
#include "app/system/notices/centre.hpp"

#include <shellapi.h>

#include <future>

#include "app/platform/winrt_async.hpp"

namespace quillet::system {
namespace {

using namespace winrt;
using AccessStatus = UserNotificationListenerAccessStatus;

NoticeAccess access_of(AccessStatus status) {
    if (status == AccessStatus::Allowed) return NoticeAccess::allowed;
    return status == AccessStatus::Denied ? NoticeAccess::denied : NoticeAccess::unknown;
}

std::optional<int> shell_state() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return std::nullopt;
    return state;
}

/// An older Windows does not tell it.
std::optional<int> toast_mode() {
    using IStatics = IToastNotificationManagerStatics5;
    const auto manager = call(statics<IStatics>(kToastManagerClass), &IStatics::GetDefault);
    const auto mode = call(manager, &IToastNotificationManagerForUser3::get_NotificationMode);
    if (!mode) return std::nullopt;
    // Handed on as a plain number, the form in which `user_is_busy` compares it.
    return std::to_underlying(*mode);
}

// Reads the generic toast binding, whose name the system supplies, and keeps its text elements in
// order, since `NoticeFilter` takes the first that is not blank as the title. One unreadable
// element fails the whole list.
Result<std::vector<std::string>> texts_of(const ComPtr<IUserNotification>& notification) {
    using IBindings = IKnownNotificationBindingsStatics;
    ASSIGN_OR_RETURN(const std::string name,
                     call(statics<IBindings>(kKnownBindingsClass), &IBindings::get_ToastGeneric));
    const auto visual = call(call(notification, &IUserNotification::get_Notification), &INotification::get_Visual);
    const auto binding = call(visual, &INotificationVisual::GetBinding, HString(name));

    std::vector<std::string> texts;
    for (const auto& element : items(call(binding, &INotificationBinding::GetTextElements))) {
        ASSIGN_OR_RETURN(std::string text, call(element, &IAdaptiveNotificationText::get_Text));
        texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace

std::string_view access_name(NoticeAccess access) {
    constexpr std::string_view kNames[] = {"allowed", "denied", "unknown", "unsupported"};
    // Indexed by the enumerator's value, so the names must stay in the order of `NoticeAccess`.
    return kNames[std::to_underlying(access)];
}

Result<ComPtr<IListener>> current_listener() {
    using IStatics = IUserNotificationListenerStatics;
    return call(statics<IStatics>(kNotificationListenerClass), &IStatics::get_Current);
}

NoticeAccess listener_access() {
    const Result<AccessStatus> status = call(current_listener(), &IListener::GetAccessStatus);
    // A failed call means that there is no listener to ask, which the page is told apart from an
    // undecided user.
    return status ? access_of(*status) : NoticeAccess::unsupported;
}

// Only the request itself is made on the main thread. The wait for the user's answer happens on
// the calling thread, so an open prompt does not hold up the main thread. A failed request or wait
// is reported as unknown.
NoticeAccess request_notice_access(MainThread& main_thread) {
    std::packaged_task ask([] { return call(current_listener(), &IListener::RequestAccessAsync); });
    auto prompt = ask.get_future();
    main_thread.post(std::move(ask));
    try {
        return access_of(wait_completed(prompt.get()).value_or(AccessStatus::Unspecified));
    } catch (const std::future_error&) {
        // The main thread is ending, and has dropped the job.
        return NoticeAccess::unknown;
    }
}

bool is_user_busy_now() {
    return user_is_busy(shell_state(), toast_mode());
}

Result<PresentToasts> present_toasts(const ComPtr<IListener>& listener, std::stop_token stop) {
    const auto query = call(listener, &IListener::GetNotificationsAsync, NotificationKinds::Toast);
    ASSIGN_OR_RETURN(const auto list, wait_completed(query, stop));
    PresentToasts present;
    for (const auto& notification : items(list)) {
        // A toast whose id cannot be read is left out, as it could be neither remembered nor
        // removed. The others are still returned.
        if (const auto id = call(notification, &IUserNotification::get_Id)) present.emplace(*id, notification);
    }
    return present;
}

// Each part falls back on its own, so a toast without readable app details still brings its texts,
// and the other way round.
Toast read_toast(NoticeId id, const ComPtr<IUserNotification>& notification) {
    const auto app = call(notification, &IUserNotification::get_AppInfo);
    return {
        .id = id,
        .app_id = call(app, &IAppInfo::get_AppUserModelId).value_or(""),
        .app = call(call(app, &IAppInfo::get_DisplayInfo), &IAppDisplayInfo::get_DisplayName).value_or(""),
        .texts = texts_of(notification).value_or(std::vector<std::string>()),
    };
}

bool remove_toast(NoticeId id) {
    // True says that the call succeeded, not that a toast of that id was there.
    return perform(current_listener(), &IListener::RemoveNotification, id).has_value();
}

}  // namespace quillet::system
