/*
 * Keeps clips in one vector, newest first, and applies the rules for copies, limits, secrets and
 * search. A new clip comes in through `add_clip`, which takes over an earlier copy's id and pin,
 * trims the list and drops old secrets. Saved pins come back in two steps: `restore_pin` appends
 * an entry, and `restore_picture` later swaps an unread one, found by its id, for its content.
 * Nothing here locks, so calls on one history must not overlap.
 */
#include "app/clips/history.hpp"

#include <algorithm>

#include "base/unicode.hpp"

namespace quillet::clips {
namespace {

constexpr std::size_t kMaxUnpinned = 50;
constexpr std::size_t kMaxUnpinnedPictures = 8;
constexpr std::uint64_t kSecretLifeMs = 300'000;

History::iterator find_copy(History& history, const ClipEntry& clip) {
    return std::ranges::find_if(history, [&](const ClipEntry& other) { return same_content(other, clip); });
}

// Walks from the newest, so the oldest unpinned clips are the ones to go. Pinned clips are not
// counted. A ninth unpinned picture is erased, yet it has still used up one of the fifty places.
void keep_limits(History& history) {
    std::size_t unpinned = 0;
    std::size_t pictures = 0;
    for (auto clip = history.begin(); clip != history.end();) {
        const bool beyond = !clip->pinned && (++unpinned > kMaxUnpinned ||
                                              (clip->kind == ClipKind::picture && ++pictures > kMaxUnpinnedPictures));
        clip = beyond ? history.erase(clip) : clip + 1;
    }
}

/// A search goes through up to 10 MB on the main thread, and the library's stops at every occurrence of the first
/// byte. This one rules out whole blocks by three bytes of `part`, in a loop that compiles to vector instructions.
bool holds(std::string_view text, std::string_view part) {
    constexpr std::size_t kBlock = 64;
    // `part` must not be empty, or `last` would wrap round; `matches` answers the empty query
    // before it calls this.
    const std::size_t last = part.size() - 1;
    const std::size_t middle = last / 2;
    // A round covers 64 starting places, and a match from the last of them ends `last` bytes
    // further on. For `abcd`, `last` is 3: a round looks at 67 bytes but moves on by 64, so a
    // match across the border is still found.
    for (; text.size() >= kBlock + last; text.remove_prefix(kBlock)) {
        unsigned char likely = 0;
        for (std::size_t at = 0; at < kBlock; ++at)
            likely |= (text[at] == part[0]) & (text[at + middle] == part[middle]) & (text[at + last] == part[last]);
        if (likely && text.substr(0, kBlock + last).contains(part)) return true;
    }
    return text.contains(part);
}

// `holds` compares bytes as they are, so the query must come in lower case, as `matching_rows`
// passes it.
bool matches(const ClipEntry& clip, std::string_view query) {
    return query.empty() || to_lower(clip.app).contains(query) || holds(clip.searchable, query);
}

}  // namespace

void add_clip(History& history, ClipEntry clip, Moment now) {
    if (const auto earlier = find_copy(history, clip); earlier != history.end()) {
        // The id and pin are taken before the erase, which invalidates `earlier`.
        clip.id = earlier->id;
        clip.pinned = earlier->pinned;
        history.erase(earlier);
    }
    history.insert(history.begin(), std::move(clip));
    keep_limits(history);
    prune_secrets(history, now);
}

bool prune_secrets(History& history, Moment now) {
    // By the Unix time alone, a clock set back would keep a password for as long again.
    const auto expired = [&](const ClipEntry& clip) {
        // The times are unsigned, so the comparison comes first: for a clip dated after `now`, the
        // difference would wrap to a huge age.
        const bool old_by_unix = now.unix_ms > clip.at && now.unix_ms - clip.at >= kSecretLifeMs;
        const bool old_by_steady = now.steady_ms > clip.steady_at &&
                                   static_cast<std::uint64_t>(now.steady_ms - clip.steady_at) >= kSecretLifeMs;
        // A pin does not keep a secret beyond its time.
        return clip.kind == ClipKind::secret && (old_by_unix || old_by_steady);
    };
    return std::erase_if(history, expired) > 0;
}

void restore_pin(History& history, ClipEntry pin) {
    if (const auto copy = find_copy(history, pin); copy != history.end()) {
        copy->pinned = true;
    } else {
        history.push_back(std::move(pin));
    }
}

void restore_picture(History& history, ClipId id, ClipEntry picture) {
    const auto unread = std::ranges::find(history, id, &ClipEntry::id);
    if (unread == history.end()) return;
    if (const auto copy = find_copy(history, picture); copy != history.end()) {
        // Pinned before the erase, which may move the copy and invalidate its iterator.
        copy->pinned = true;
        history.erase(unread);
        return;
    }
    // The entry keeps its id, program and time. `clip_to_saved` builds the file name from that
    // time, so a new one would give the picture a second file.
    picture.id = id;
    picture.app = std::move(unread->app);
    picture.at = unread->at;
    picture.pinned = true;
    *unread = std::move(picture);
}

Json matching_rows(const History& history, std::string_view query) {
    const std::string wanted = to_lower(trim(query));
    Json rows = Json::array();
    // Two passes put the pinned rows first and keep the newest-first order within both groups.
    // Unread pictures get no row until `restore_picture` has filled them in.
    for (const bool pinned : {true, false}) {
        for (const ClipEntry& clip : history) {
            if (clip.pinned == pinned && clip.unread_file.empty() && matches(clip, wanted))
                rows.push_back(clip_row(clip));
        }
    }
    return rows;
}

}  // namespace quillet::clips
