/*
 * Checks the conversions between UTF-8, UTF-16 and code points, the mending of invalid bytes, and
 * cuts by bytes or characters.
 */
#include "base/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(Utf8, EveryCodePointSurvivesBothEncodings) {
    std::u32string all;
    // The jump from D7FF to E000 leaves out the surrogates, which have no valid UTF-8 form.
    for (char32_t code_point = 0; code_point <= 0x10FFFF; code_point = code_point == 0xD7FF ? 0xE000 : code_point + 1) {
        all += code_point;
    }
    const std::string text = encode_utf8(all);
    EXPECT_TRUE(is_valid_utf8(text));
    // Comparing inside EXPECT_TRUE keeps a failure from printing over a million characters.
    EXPECT_TRUE(decode_utf8(text) == all);
    EXPECT_TRUE(utf16_to_utf8(utf8_to_utf16(text)) == text);
    EXPECT_EQ(encode_utf8(U"aé€😀"), "aé€😀");
    EXPECT_EQ(utf8_to_utf16("aé€😀"), u"aé€😀");
}

TEST(Utf8, ReplacesEachBrokenSequenceAndKeepsWhatFollows) {
    // A sequence that is merely cut short gets one mark, as does an encoded surrogate; the bytes
    // of overlong or too large ones get a mark each.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\x80z", "�z"},
        {"\xC0\xAF", "��"},  // Overlong.
        {"\xE0\x9F\xBF", "���"},
        {"\xF0\x8F\xBF\xBF", "����"},
        {"\xF4\x90\x80\x80", "����"},  // Beyond U+10FFFF.
        {"\xF0\x9F\x98z", "�z"},       // Cut short.
        {"1234567\xE2\x82", "1234567�"},
        {"\xED\xA0\x80é", "�é"},  // An unpaired surrogate.
    };
    for (const auto& [bytes, mended] : cases) {
        EXPECT_FALSE(is_valid_utf8(bytes)) << mended;
        EXPECT_EQ(lossy_utf8(bytes), mended);
        EXPECT_EQ(count_chars(bytes), count_chars(mended));
    }
}

TEST(Utf8, CutsBetweenCharactersAndMarksOnlyARealCut) {
    const std::string_view text = "aé😀";
    // The index is the limit in bytes, and the mark is not counted. With limit 2, é would end at
    // byte 3, so only "a" stays.
    const std::string_view by_limit[] = {"…", "a…", "a…", "aé…", "aé…", "aé…", "aé…", "aé😀"};
    for (std::size_t limit = 0; limit < std::size(by_limit); ++limit) {
        EXPECT_EQ(cut_bytes(text, limit), by_limit[limit]) << limit;
    }
    EXPECT_EQ(cut_chars(text, 2), "aé…");
    EXPECT_EQ(cut_chars(text, 3), text);
    EXPECT_EQ(take_bytes("é\x80\x80", 3), "é\x80");
}

TEST(Utf8, ReadsBackwards) {
    EXPECT_EQ(last_char("a😀").code_point, U'😀');
    EXPECT_EQ(last_char("a😀").size, 4u);
    EXPECT_FALSE(last_char("é\x80").valid);
    EXPECT_EQ(last_char("é\x80").size, 1u);
}

}  // namespace
}  // namespace quillet
