/*
 * Does arithmetic on day numbers and remembers time conversions by the hour.
 */
#include "app/spend/days.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/time.hpp"

namespace quillet::spend {

std::int64_t first_of_month(std::int64_t day) {
    return day - civil_from_days(day).day + 1;
}

std::int64_t oldest_counted_day(std::int64_t today) {
    // The first of the month is older just on a 31st, with today - 30 against today - 29.
    return std::min(first_of_month(today), today - kReportDays + 1);
}

LocalDay remember_by_hour(LocalDay local_day) {
    constexpr std::uint64_t kMsPerHour = 3'600'000;
    using DayOfHour = std::unordered_map<std::uint64_t, std::optional<std::int64_t>>;
    return [local_day = std::move(local_day), known = DayOfHour()](std::uint64_t unix_ms) mutable {
        const std::uint64_t start = unix_ms - unix_ms % kMsPerHour;
        const auto [hour, is_new] = known.try_emplace(start);
        if (is_new) {
            const std::int64_t day = local_day(start);
            // An hour with midnight inside stays empty, as the one from 18:00 UTC does at +5:30,
            // and its times are asked one by one.
            if (day == local_day(start + kMsPerHour - 1)) hour->second = day;
        }
        return hour->second ? *hour->second : local_day(unix_ms);
    };
}

}  // namespace quillet::spend
