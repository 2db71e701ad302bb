#include "base/time.hpp"

#include <chrono>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(Time, AgreesWithTheStandardCalendar) {
    // From before the year 0 to beyond 2400, in steps that meet every day of the year.
    for (int days = -730'000; days < 160'000; days += 11) {
        const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
        const CivilDate expected{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day()))};
        ASSERT_EQ(civil_from_days(days), expected) << days;
        ASSERT_EQ(days_from_civil(expected.year, expected.month, expected.day), days);
    }
    EXPECT_EQ(civil_from_unix_ms(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(civil_from_unix_ms(1'709'209'805'250), (CivilTime{2024, 2, 29, 12, 30, 5, 250}));
}

TEST(Time, ReadsTimestampsByPosition) {
    const std::pair<std::string_view, std::optional<std::int64_t>> cases[] = {
        {"2024-02-29T12:30:05.250999Z", 1'709'209'805'250},
        {"2024-02-29T12:30:05Z", 1'709'209'805'000},
        {"2024-02-29T12:30:05.25Z", 1'709'209'805'000},
        {"1970/01/01T25.00.00Z", 90'000'000},
        {"1969-12-31T23:59:59.999Z", std::nullopt},
        {"2024-02-29T12:30:05+00:00", std::nullopt},
        {"2024-02-29 12:30:05Z", std::nullopt},
        {"2024-+2-29T12:30:05Z", std::nullopt},
        {"2024-02-29T12:30:0Z", std::nullopt},
        {"2024-02-29TZ", std::nullopt},
        {"Z", std::nullopt},
    };
    for (const auto& [text, unix_ms] : cases) {
        EXPECT_EQ(parse_timestamp(text), unix_ms) << text;
    }
}

}  // namespace
}  // namespace quillet
