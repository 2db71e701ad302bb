// The rules of the list of clips. Times are milliseconds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/clips/clip.hpp"

namespace quillet::clips {

inline constexpr std::size_t kMaxPins = 50;

/// Newest first.
using History = std::vector<ClipEntry>;

/// The time as Unix time, which the user may set back, and as steady time, which goes on.
struct Moment {
    std::uint64_t unix_ms = 0;
    std::int64_t steady_ms = 0;
};

/// Puts the clip in front, with the id and pin of an earlier copy of it, and drops what is beyond the limits.
void add_clip(History& history, ClipEntry clip, Moment now);

/// Drops the secrets that are five minutes old by either clock. True when there were any.
bool prune_secrets(History& history, Moment now);

/// Puts a saved pin at the end. If the same has been copied since, that copy is pinned instead.
void restore_pin(History& history, ClipEntry pin);

/// Fills in the unread picture with that id. If the same has been copied since, that copy is pinned instead.
void restore_picture(History& history, ClipId id, ClipEntry picture);

/// The rows of the clips whose program or text holds the query in any case, the pinned ones first. A secret's text is
/// not searched.
[[nodiscard]] Json matching_rows(const History& history, std::string_view query);

}  // namespace quillet::clips
