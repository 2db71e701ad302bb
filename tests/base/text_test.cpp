#include "base/text.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using testing::ElementsAre;

TEST(Text, IgnoresOnlyAsciiCase) {
    EXPECT_EQ(ascii_lower("@AZ[É"), "@az[É");
    EXPECT_FALSE(equals_ignore_case("É", "é"));
    EXPECT_TRUE(starts_with_ignore_case("Tool.EXE", "tOOL"));
    EXPECT_TRUE(ends_with_ignore_case("Tool.EXE", ".exe"));
    EXPECT_FALSE(starts_with_ignore_case("exe", "exe."));
    EXPECT_FALSE(ends_with_ignore_case("exe", ".exe"));
    EXPECT_TRUE(contains_ignore_case("aAAb", "AaB"));
    EXPECT_TRUE(contains_ignore_case("", ""));
}

TEST(Text, SplitsJoinsAndReplacesAtTheEdges) {
    EXPECT_THAT(split(",a,,", ','), ElementsAre("", "a", "", ""));
    EXPECT_EQ(join(split(",a,,", ','), ","), ",a,,");
    EXPECT_EQ(join({"a", "b"}, ", "), "a, b");
    EXPECT_THAT(split_lines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b\rc"));
    EXPECT_THAT(split_lines(""), ElementsAre());
    EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replace_all("abc", "", "x"), "abc");
    EXPECT_EQ(trim_ascii(" \r\n"), "");
    EXPECT_EQ(trim_ascii("'\"a'b\"", "'\""), "a'b");
    EXPECT_EQ(trim_ascii_end(" a. .", ". "), " a");
}

TEST(Text, ParsesWholeNumbersThatFit) {
    EXPECT_EQ(parse_integer<std::uint64_t>("+18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(parse_integer<int>("-007"), -7);
    EXPECT_EQ(parse_integer<unsigned>("fF", 16), 255u);
    EXPECT_EQ(parse_integer<unsigned>("-0"), std::nullopt);
    EXPECT_EQ(parse_integer<int>("2147483648"), std::nullopt);
    EXPECT_EQ(parse_double("+1.5e2"), 150.0);
    for (const std::string_view text : {"", "+", "-", "+-1", "++1", " 1", "1 ", "0x1", "1,5", "inf", "nan", "1e999"}) {
        EXPECT_EQ(parse_integer<int>(text), std::nullopt) << text;
        EXPECT_EQ(parse_double(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace quillet
