/*
 * Decides which toasts become notices, words them, and remembers whose they were. `NoticeFilter`
 * works in two steps: `new_ids` picks the ids not seen before, and `take` turns a toast into a
 * notice unless it is our own or a recent repeat. The filter has no lock of its own, whereas
 * `NoticeStore` guards its entries so that threads can share it. `user_is_busy` and
 * `window_belongs_to` are plain judgements on values read elsewhere.
 */
#include "app/system/notices/notice.hpp"

#include <algorithm>
#include <iterator>

#include "base/fnv.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::system {
namespace {

constexpr std::size_t kMaxTitleChars = 120;
constexpr std::size_t kMaxTextChars = 400;
constexpr std::size_t kMaxSeenIds = 5000;
constexpr std::size_t kMaxStoredNotices = 100;
constexpr std::int64_t kRepeatWindowMs = 30'000;

constexpr int kShellAcceptsNotifications = 5;
constexpr int kShellRunsPackagedApp = 7;
constexpr int kToastsUnrestricted = 0;

/// At most `limit` characters, the ellipsis included.
std::string fit_chars(std::string_view text, std::size_t limit) {
    // One character is kept free for the ellipsis: a title of 130 characters keeps at most 119 of
    // them. Trailing space is trimmed so that the ellipsis follows a word.
    if (count_chars(text) <= limit) return std::string(text);
    return std::string(trim_end(take_chars(text, limit - 1))).append(kEllipsis);
}

Notice notice_of(const Toast& toast, std::int64_t at) {
    std::string_view title;
    std::vector<std::string_view> lines;
    // The first element that is not blank becomes the title, and later ones the text: "", "Anna",
    // "Hi", "There" gives the title "Anna" and two lines. The views point into `toast`, so they
    // are copied before it can go.
    for (const std::string& element : toast.texts) {
        const std::string_view line = trim(element);
        if (title.empty()) {
            title = line;
        } else if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return {
        .id = toast.id,
        .app = toast.app,
        .title = fit_chars(title, kMaxTitleChars),
        .text = fit_chars(join(lines, "\n"), kMaxTextChars),
        .at = at,
    };
}

}  // namespace

void to_json(Json& json, const Notice& notice) {
    json = {
        {"id", notice.id},
        {"app", notice.app},
        {"title", notice.title},
        {"text", notice.text},
        {"icon", notice.icon ? Json(*notice.icon) : Json()},
        {"at", notice.at},
    };
}

bool user_is_busy(std::optional<int> shell_state, std::optional<int> toast_mode) {
    // A reading that is absent does not count as busy; the other one then decides alone.
    if (shell_state && shell_state != kShellAcceptsNotifications && shell_state != kShellRunsPackagedApp) return true;
    return toast_mode && toast_mode != kToastsUnrestricted;
}

std::vector<NoticeId> NoticeFilter::new_ids(const std::set<NoticeId>& present) {
    // At a first look all that is present is marked as seen, so the copy below finds nothing new.
    if (!seen_) seen_ = present;
    std::vector<NoticeId> fresh;
    std::ranges::copy_if(present, std::back_inserter(fresh), [&](NoticeId id) { return seen_->insert(id).second; });
    // Forgets the ids of toasts that are gone. Those still present must stay, or they would be
    // reported again.
    if (seen_->size() > kMaxSeenIds) seen_ = present;
    return fresh;
}

std::optional<Notice> NoticeFilter::take(const Toast& toast, std::int64_t now_ms) {
    if (to_lower(toast.app_id).contains("quillet")) return std::nullopt;
    Notice notice = notice_of(toast, now_ms);

    // A dropped repeat does not renew the entry, so the window runs from the notice that was let
    // through. After one at 0 ms, the same words at 20,000 are dropped and at 30,000 pass.
    std::erase_if(recent_, [&](const Recent& recent) { return now_ms - recent.at >= kRepeatWindowMs; });
    // No text holds this byte, so words that move from the title into the text make another key.
    const std::uint64_t key = fnv1a(join({toast.app_id, notice.title, notice.text}, "\xFF"));
    if (std::ranges::find(recent_, key, &Recent::key) != recent_.end()) return std::nullopt;
    recent_.push_back({key, now_ms});
    return notice;
}

void NoticeStore::add(NoticeId id, std::string app_id) {
    const auto entries = entries_.lock();
    entries->push_front({id, std::move(app_id)});
    // New entries go in at the front, so the back holds the oldest.
    if (entries->size() > kMaxStoredNotices) entries->pop_back();
}

std::optional<std::string> NoticeStore::app_id_of(NoticeId id) const {
    const auto entries = entries_.lock();
    const auto found = std::ranges::find(*entries, id, &Entry::id);
    if (found == entries->end()) return std::nullopt;
    // A copy, since the entry may be pushed out as soon as the lock is released.
    return found->app_id;
}

bool window_belongs_to(const AppIdentity& window, const AppIdentity& app) {
    // Decides alone once the window has an id: an app without one does not match, even if the
    // executables are the same.
    if (window.app_id) return app.app_id && equals_ignore_case(*window.app_id, *app.app_id);
    return window.image && app.image && to_lower(*window.image) == to_lower(*app.image);
}

}  // namespace quillet::system
