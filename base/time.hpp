// Dates of the proleptic Gregorian calendar. Nothing here reads a clock or knows a time zone. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

inline constexpr std::int64_t kMsPerDay = 86'400'000;

struct CivilDate {
    int year = 1970;
    int month = 1;  ///< 1 to 12.
    int day = 1;    ///< 1 to 31.

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// What a calendar and a clock on the wall show, in whichever zone the value came from.
struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

/// Days since 1970-01-01, negative before it. A day beyond its month's end runs on into the next.
[[nodiscard]] std::int64_t days_from_civil(int year, int month, int day);
[[nodiscard]] CivilDate civil_from_days(std::int64_t days);

/// Between milliseconds since 1970-01-01 and UTC.
[[nodiscard]] std::int64_t unix_ms_from_civil(const CivilTime& time);
[[nodiscard]] CivilTime civil_from_unix_ms(std::int64_t unix_ms);

/// "20260301-123005", as the names of copies and backups carry it.
[[nodiscard]] std::string file_stamp(const CivilTime& time);

/// Unix milliseconds of a text like "2026-03-01T12:30:05.250Z", read by position. The fields are not range-checked,
/// and a fraction of fewer than three digits counts as 0. Nothing for another zone than "Z" or a time before 1970.
[[nodiscard]] std::optional<std::int64_t> parse_timestamp(std::string_view text);

}  // namespace quillet
