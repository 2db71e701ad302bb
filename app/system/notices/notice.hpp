// Which of the other apps' toasts the island shows, and in what words.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/guarded.hpp"
#include "base/json.hpp"

namespace quillet::system {

using NoticeId = std::uint32_t;

/// A toast as the notification centre holds it. What could not be read is empty.
struct Toast {
    NoticeId id = 0;
    std::string app_id;
    std::string app;
    std::vector<std::string> texts;
};

struct Notice {
    NoticeId id = 0;
    std::string app;
    std::string title;
    std::string text;
    /// A "data:" address.
    std::optional<std::string> icon;
    /// Unix milliseconds.
    std::int64_t at = 0;
};

void to_json(Json& json, const Notice& notice);

/// From SHQueryUserNotificationState's answer and the ToastNotificationMode, each absent when it cannot be read.
[[nodiscard]] bool user_is_busy(std::optional<int> shell_state, std::optional<int> toast_mode);

/// One listener's memory of what it has seen and shown.
class NoticeFilter {
public:
    /// Those of the toasts now present that have not been seen before, in ascending order. At the first look none is
    /// new.
    [[nodiscard]] std::vector<NoticeId> new_ids(const std::set<NoticeId>& present);

    /// Makes the next look a first one, after a time whose toasts are not to be shown.
    void start_over() { seen_.reset(); }

    /// The notice, without its icon. Nothing for a toast of our own, or one that repeats a recent one.
    [[nodiscard]] std::optional<Notice> take(const Toast& toast, std::int64_t now_ms);

private:
    struct Recent {
        std::uint64_t key;
        std::int64_t at;
    };

    std::optional<std::set<NoticeId>> seen_;
    std::vector<Recent> recent_;
};

/// The apps of the latest notices that were sent to the page, which may act on these and no others. Any thread.
class NoticeStore {
public:
    void add(NoticeId id, std::string app_id);
    [[nodiscard]] std::optional<std::string> app_id_of(NoticeId id) const;

private:
    struct Entry {
        NoticeId id;
        std::string app_id;
    };

    /// Newest first.
    Guarded<std::deque<Entry>> entries_;
};

/// How an app is recognised: by its application user model id, or else by its executable's path.
struct AppIdentity {
    std::optional<std::string> app_id;
    std::optional<std::string> image;
};

/// A window that has an id belongs to the app of that id and no other, whichever executable runs it.
[[nodiscard]] bool window_belongs_to(const AppIdentity& window, const AppIdentity& app);

}  // namespace quillet::system
