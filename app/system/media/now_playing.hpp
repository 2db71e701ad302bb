// What the page is told of a playing item, made from what its player reports. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.hpp"
#include "base/json.hpp"

namespace quillet::system {

inline constexpr std::uint64_t kMaxCoverBytes = 3 * 1024 * 1024;

/// A session as its player reports it, unchecked. Times are in ticks of 100 ns.
struct SessionReport {
    std::string app_id;
    std::string title;
    std::string artist;
    bool playing = false;
    std::int64_t start = 0;
    std::int64_t position = 0;
    std::int64_t end = 0;
    /// When the position held, since 1601.
    std::int64_t updated = 0;
    bool can_toggle = false;
    bool can_next = false;
    bool can_previous = false;
    bool can_seek = false;
};

struct NowPlaying {
    std::string app;
    std::string title;
    std::string artist;
    bool playing = false;
    /// Seconds into the item at the moment `at`, which is in Unix milliseconds.
    double position = 0;
    double at = 0;
    /// Seconds; 0 when unknown.
    double duration = 0;
    bool can_toggle = false;
    bool can_next = false;
    bool can_previous = false;
    bool can_seek = false;
    /// Names the item's picture.
    std::string cover;
};

void to_json(Json& json, const NowPlaying& item);

[[nodiscard]] NowPlaying now_playing_of(const SessionReport& report, WallTime now);

/// The place on the player's timeline, in ticks, that lies `seconds` after its `start`.
[[nodiscard]] std::int64_t seek_target(std::int64_t start, std::optional<double> seconds);

/// The type of a JPEG, PNG, WebP or BMP picture, by its first bytes.
[[nodiscard]] std::optional<std::string_view> sniff_image_mime(std::string_view bytes);

/// The picture as a "data:" address, if it is of one of those types.
[[nodiscard]] std::optional<std::string> cover_data_url(std::string_view bytes);

}  // namespace quillet::system
