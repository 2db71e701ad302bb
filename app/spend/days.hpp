// Days are counted from 1970-01-01.
#pragma once

#include <cstdint>
#include <functional>

namespace quillet::spend {

/// The day, in the user's time zone, of a time in milliseconds since 1970 UTC.
using LocalDay = std::function<std::int64_t(std::uint64_t unix_ms)>;

/// How many days the report shows one by one, today included.
inline constexpr std::int64_t kReportDays = 30;

[[nodiscard]] std::int64_t first_of_month(std::int64_t day);

/// The oldest day that is part of this month or of the report's days.
[[nodiscard]] std::int64_t oldest_counted_day(std::int64_t today);

/// Gives the same answers, but asks only twice for each hour that lies within one day: the system is slow to convert
/// a time. For one thread, and for one scan, as the user may move to another zone.
[[nodiscard]] LocalDay remember_by_hour(LocalDay local_day);

}  // namespace quillet::spend
