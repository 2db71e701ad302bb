/*
 * Turns a player's raw report into what the page is told, and a wish of the page back into the
 * player's terms. `now_playing_of` trims the words and measures position and duration from the
 * report's own `start`, in seconds, while `seek_target` goes the other way, from seconds to ticks.
 * Covers are handled apart: `sniff_image_mime` finds the picture's type in its bytes and
 * `cover_data_url` wraps them for the page. Nothing is kept between calls.
 */
#include "app/system/media/now_playing.hpp"

#include <algorithm>
#include <limits>

#include "app/platform/app_names.hpp"
#include "base/encoding.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::system {
namespace {

constexpr double kTicksPerSecond = 10'000'000;
constexpr double kTicksPerMs = 10'000;
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::string_view kUnitSeparator = "\x1F";

// The difference can exceed the largest tick only when `from` is negative, so the sum in the test
// cannot itself overflow. From 50,000,000 to 170,000,000 is 12 seconds.
double seconds_between(std::int64_t from, std::int64_t to) {
    if (to <= from) return 0;
    const bool overflows = from < 0 && to > kMaxTicks + from;
    return static_cast<double>(overflows ? kMaxTicks : to - from) / kTicksPerSecond;
}

/// Many players never set the time, and one from the future would hold the position still.
double moment_of(std::int64_t updated, WallTime now) {
    const double now_ms = std::max(std::chrono::duration<double, std::milli>(now.time_since_epoch()).count(), 0.0);
    if (updated <= kUnixEpochTicks) return now_ms;
    return std::min(static_cast<double>(updated - kUnixEpochTicks) / kTicksPerMs, now_ms);
}

}  // namespace

void to_json(Json& json, const NowPlaying& item) {
    json = {
        {"app", item.app},           {"title", item.title},
        {"artist", item.artist},     {"playing", item.playing},
        {"position", item.position}, {"at", item.at},
        {"duration", item.duration}, {"canToggle", item.can_toggle},
        {"canNext", item.can_next},  {"canPrevious", item.can_previous},
        {"canSeek", item.can_seek},  {"cover", item.cover},
    };
}

NowPlaying now_playing_of(const SessionReport& report, WallTime now) {
    NowPlaying item{
        .app = app_display_name(report.app_id),
        .title = std::string(trim(report.title)),
        .artist = std::string(trim(report.artist)),
        .playing = report.playing,
        .position = seconds_between(report.start, report.position),
        .at = moment_of(report.updated, now),
        .duration = seconds_between(report.start, report.end),
        .can_toggle = report.can_toggle,
        .can_next = report.can_next,
        .can_previous = report.can_previous,
        .can_seek = report.can_seek,
    };
    // Position and time stay out of it, so the name holds for as long as the same item plays.
    item.cover = join({item.app, item.artist, item.title}, kUnitSeparator);
    return item;
}

std::int64_t seek_target(std::int64_t start, std::optional<double> seconds) {
    const double wanted = seconds.value_or(0) * kTicksPerSecond;
    // Written as a negation so that NaN, too, ends at the start.
    if (!(wanted > 0)) return start;
    // As a double, `kMaxTicks` rounds up to 2^63, which no int64 holds, hence `>=` and no cast
    // from there on.
    const std::int64_t ticks = wanted >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<std::int64_t>(wanted);
    return start > kMaxTicks - ticks ? kMaxTicks : start + ticks;
}

std::optional<std::string_view> sniff_image_mime(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return "image/png";
    // Bytes 4 to 7 hold the RIFF size and vary with the file. The length test keeps `substr` from
    // throwing on a short one.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") return "image/webp";
    if (bytes.starts_with("BM")) return "image/bmp";
    return std::nullopt;
}

std::optional<std::string> cover_data_url(std::string_view bytes) {
    const std::optional<std::string_view> mime = sniff_image_mime(bytes);
    if (!mime) return std::nullopt;
    return join({"data:", *mime, ";base64,", base64_encode(bytes)}, "");
}

}  // namespace quillet::system
