#include "app/system/notices/notices_thread.hpp"

#include <ranges>

#include "app/platform/shell_objects.hpp"
#include "app/platform/winrt_async.hpp"
#include "app/system/notices/centre.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;

/// Only a safety net where Windows reports changes. Where it refuses to, the centre is polled.
constexpr auto kPeriodWhenTold = 30s;
constexpr auto kPollPeriod = 1s;
constexpr int kIconPixels = 64;

/// The "(0x80004005)" at the end of a failed call's text.
std::string_view hresult_of(const Error& error) {
    const std::size_t start = error.text.rfind("(0x");
    return start == std::string::npos ? "(0x00000000)" : std::string_view(error.text).substr(start);
}

class NoticeListener {
public:
    NoticeListener(ComPtr<IListener> listener, const Watch& watch, NoticeStore& store, const Clock& clock,
                   Events& events)
        : listener_(std::move(listener)),
          watch_(watch),
          store_(store),
          clock_(clock),
          events_(events),
          changes_(listener_, &IListener::add_NotificationChanged, &IListener::remove_NotificationChanged,
                   [wakeup = watch.wakeup] { wakeup->wake(); }) {}

    void run() {
        do {
            look();
        } while (watch_.wakeup->wait_for(changes_ ? kPeriodWhenTold : kPollPeriod));
    }

private:
    void look() {
        const bool busy = is_user_busy_now();
        if (listener_access() != NoticeAccess::allowed || (busy && !changes_)) return filter_.start_over();
        const Result<PresentToasts> present = present_toasts(listener_, watch_.stop);
        if (!present) return;

        const auto ids = std::views::keys(*present);
        for (const NoticeId id : filter_.new_ids({ids.begin(), ids.end()})) {
            const Toast toast = read_toast(id, present->at(id));
            // One that comes while the user is busy still counts as taken, so that its repeats are left out too.
            std::optional<Notice> notice = filter_.take(toast, clock_.now_ms());
            if (notice && !busy) send(*std::move(notice), toast.app_id);
        }
    }

    void send(Notice notice, const std::string& app_id) {
        const auto [icon, unknown] = icons_.try_emplace(app_id);
        // This thread is in the multithreaded apartment, for the listener; the shell's items are not at home there.
        if (unknown) {
            icon->second = in_own_single_threaded_apartment(
                [&] { return shell_item_icon(apps_folder_item(app_id), kIconPixels); });
        }
        notice.icon = icon->second;
        store_.add(notice.id, app_id);
        events_.emit_to_island("notice", Json(notice));
    }

    const ComPtr<IListener> listener_;
    const Watch& watch_;
    NoticeStore& store_;
    const Clock& clock_;
    Events& events_;
    const winrt::Subscription changes_;
    NoticeFilter filter_;
    /// By app id.
    std::map<std::string, std::optional<std::string>> icons_;
};

}  // namespace

void notices_thread(const Watch& watch, NoticeStore& store, const Clock& clock, Events& events, Log& log) {
    Result<ComPtr<IListener>> listener = current_listener();
    if (!listener)
        return log.write_log("notices: this Windows has no listener: HRESULT{}", hresult_of(listener.error()));
    NoticeListener(*std::move(listener), watch, store, clock, events).run();
}

}  // namespace quillet::system
