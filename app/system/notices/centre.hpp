// The notification centre of Windows. The thread must be in the multithreaded apartment.
#pragma once

#include <map>
#include <stop_token>
#include <string_view>

#include "app/core/main_thread.hpp"
#include "app/platform/abi/notifications.hpp"
#include "app/platform/com.hpp"
#include "app/system/notices/notice.hpp"
#include "base/result.hpp"

namespace quillet::system {

using IListener = winrt::IUserNotificationListener;
using PresentToasts = std::map<NoticeId, ComPtr<winrt::IUserNotification>>;

enum class NoticeAccess { allowed, denied, unknown, unsupported };

/// As the page knows it.
[[nodiscard]] std::string_view access_name(NoticeAccess access);

[[nodiscard]] Result<ComPtr<IListener>> current_listener();

/// Whether the user lets us read the notifications.
[[nodiscard]] NoticeAccess listener_access();

/// Has the main thread raise the system's prompt, and returns when the user has answered it.
[[nodiscard]] NoticeAccess request_notice_access(MainThread& main_thread);

/// Whether Windows itself would hold a toast back now: in full screen, in a presentation, in quiet time.
[[nodiscard]] bool is_user_busy_now();

/// Waits as long as it takes, unless `stop` is requested.
[[nodiscard]] Result<PresentToasts> present_toasts(const ComPtr<IListener>& listener, std::stop_token stop);

[[nodiscard]] Toast read_toast(NoticeId id, const ComPtr<winrt::IUserNotification>& notification);

[[nodiscard]] bool remove_toast(NoticeId id);

}  // namespace quillet::system
