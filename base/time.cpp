#include "base/time.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/text.hpp"

namespace quillet {
namespace {

// The calendar repeats every era of 400 years. Years are counted from March, which puts the leap day last.
constexpr std::int64_t kYearsPerEra = 400;
constexpr std::int64_t kDaysPerEra = 146'097;
constexpr std::int64_t kDaysFromYearZeroTo1970 = 719'468;

constexpr std::int64_t floor_divide(std::int64_t value, std::int64_t divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

constexpr std::int64_t days_before_year(std::int64_t year_of_era) {
    return year_of_era * 365 + year_of_era / 4 - year_of_era / 100;
}

constexpr std::int64_t days_before_month(std::int64_t months_since_march) {
    return (153 * months_since_march + 2) / 5;
}

std::optional<int> digits_at(std::string_view text, std::size_t position, std::size_t count) {
    if (text.size() < position + count) return std::nullopt;
    const std::string_view digits = text.substr(position, count);
    if (!std::ranges::all_of(digits, is_ascii_digit)) return std::nullopt;
    return parse_integer<int>(digits);
}

}  // namespace

std::int64_t days_from_civil(int year, int month, int day) {
    const std::int64_t march_year = std::int64_t{year} - (month == 1 || month == 2 ? 1 : 0);
    const std::int64_t era = floor_divide(march_year, kYearsPerEra);
    const std::int64_t day_of_year = days_before_month((std::int64_t{month} + 9) % 12) + day - 1;
    return era * kDaysPerEra + days_before_year(march_year - era * kYearsPerEra) + day_of_year -
           kDaysFromYearZeroTo1970;
}

CivilDate civil_from_days(std::int64_t days) {
    days += kDaysFromYearZeroTo1970;
    const std::int64_t era = floor_divide(days, kDaysPerEra);
    const std::int64_t day_of_era = days - era * kDaysPerEra;
    const std::int64_t leap_days = day_of_era / 1'460 - day_of_era / 36'524 + day_of_era / (kDaysPerEra - 1);
    const std::int64_t year_of_era = (day_of_era - leap_days) / 365;
    const std::int64_t day_of_year = day_of_era - days_before_year(year_of_era);
    const std::int64_t months_since_march = (5 * day_of_year + 2) / 153;
    const int month = static_cast<int>((months_since_march + 2) % 12 + 1);
    return {.year = static_cast<int>(era * kYearsPerEra + year_of_era + (month <= 2 ? 1 : 0)),
            .month = month,
            .day = static_cast<int>(day_of_year - days_before_month(months_since_march) + 1)};
}

std::int64_t unix_ms_from_civil(const CivilTime& time) {
    const std::int64_t seconds = (std::int64_t{time.hour} * 60 + time.minute) * 60 + time.second;
    return days_from_civil(time.year, time.month, time.day) * kMsPerDay + seconds * 1'000 + time.millisecond;
}

CivilTime civil_from_unix_ms(std::int64_t unix_ms) {
    const CivilDate date = civil_from_days(floor_divide(unix_ms, kMsPerDay));
    const int ms = static_cast<int>((unix_ms % kMsPerDay + kMsPerDay) % kMsPerDay);
    return {date.year, date.month, date.day, ms / 3'600'000, ms / 60'000 % 60, ms / 1'000 % 60, ms % 1'000};
}

std::string file_stamp(const CivilTime& time) {
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", time.year, time.month, time.day, time.hour, time.minute,
                       time.second);
}

std::optional<std::int64_t> parse_timestamp(std::string_view text) {
    if (text.size() <= 10 || text[10] != 'T' || !text.ends_with('Z')) return std::nullopt;
    const auto year = digits_at(text, 0, 4);
    const auto month = digits_at(text, 5, 2);
    const auto day = digits_at(text, 8, 2);
    const auto hour = digits_at(text, 11, 2);
    const auto minute = digits_at(text, 14, 2);
    const auto second = digits_at(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;

    // The closing "Z" is no digit, so something follows the seconds.
    const int millisecond = text[19] == '.' ? digits_at(text, 20, 3).value_or(0) : 0;
    const std::int64_t unix_ms = unix_ms_from_civil({*year, *month, *day, *hour, *minute, *second, millisecond});
    if (unix_ms < 0) return std::nullopt;
    return unix_ms;
}

}  // namespace quillet
