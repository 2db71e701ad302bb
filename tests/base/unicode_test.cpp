/*
 * Checks case mapping, character properties, trimming and word splitting of UTF-8 text on
 * hand-picked characters. The tests share no state.
 */
#include "base/unicode.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(Unicode, MapsCaseInFull) {
    // A capital sigma becomes ς only at the end of a word. An apostrophe is looked through on both
    // sides: Α'Σ ends in ς, while the sigma in ΑΣ'Α has a letter after it and stays σ.
    const std::pair<std::string_view, std::string_view> lower_cases[] = {
        {"ÇĞIŞ Ẁ𐐀", "çğiş ẁ𐐨"}, {"İ", "i\u0307"}, {"ΟΔΟΣ ΣΑΣ.", "οδος σας."}, {"Σ", "σ"}, {"Α'Σ", "α'ς"},
        {"ΑΣ'Α", "ασ'α"},       {"A\xFF", "a�"},
    };
    for (const auto& [text, lower] : lower_cases) {
        EXPECT_EQ(to_lower(text), lower);
    }
    // Upper case can be longer than its source, as with ß and ﬃ.
    EXPECT_EQ(to_upper("straße ıi ﬃ ǆ"), "STRASSE II FFI Ǆ");
    EXPECT_EQ(lower_char(U'İ'), U"i\u0307");
}

TEST(Unicode, KnowsProperties) {
    // ǅ is title case, so it is neither upper nor lower case.
    const struct {
        bool (*has)(char32_t);
        std::u32string_view yes, no;
    } cases[] = {
        {is_white_space, U" \t\v\x85\u00A0\u2000\u200A\u2028\u3000", U"a\x1F\u200B\uFEFF"},
        {is_alphabetic, U"aZªı中한\u093E\U00020000", U"1_©×😀\u0301\U0010FFFF"},
        {is_numeric, U"09²½٣Ⅷ", U"a.一"},
        {is_uppercase, U"AİΣⅧ", U"a1中ǅ"},
        {is_lowercase, U"aªßς", U"A1中ǅ"},
    };
    for (const auto& [has, yes, no] : cases) {
        EXPECT_THAT(yes, testing::Each(testing::Truly(has)));
        EXPECT_THAT(no, testing::Each(testing::Not(testing::Truly(has))));
    }
}

TEST(Unicode, TrimsAndSplitsAtAnyWhiteSpace) {
    EXPECT_EQ(trim("\u3000\n a b\u00A0\r\n"), "a b");
    EXPECT_EQ(trim("\u2003 "), "");
    EXPECT_EQ(trim("à"), "à");  // Its last byte is also that of a no-break space.
    EXPECT_THAT(split_words(" a\u00A0\tçb "), testing::ElementsAre("a", "çb"));
    EXPECT_THAT(split_words(" "), testing::IsEmpty());
}

}  // namespace
}  // namespace quillet
