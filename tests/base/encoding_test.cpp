#include "base/encoding.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/fnv.hpp"

namespace quillet {
namespace {

TEST(Encoding, Base64InBothAlphabets) {
    const struct {
        std::string_view bytes, standard, url_safe;
    } cases[] = {
        {"", "", ""},
        {"f", "Zg==", "Zg"},
        {"fo", "Zm8=", "Zm8"},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        {"\xFB\xFF\xFE\x80", "+//+gA==", "-__-gA"},
    };
    for (const auto& [bytes, standard, url_safe] : cases) {
        EXPECT_EQ(base64_encode(bytes), standard);
        EXPECT_EQ(b64url_encode(bytes), url_safe);
        EXPECT_EQ(base64_decode(standard), bytes);
        EXPECT_EQ(b64url_decode(url_safe), bytes);
    }
    EXPECT_EQ(b64url_decode("Zh====="), "f");
    for (const std::string_view text : {"Zm9vY", "Z===", "Zg=v", "+/8", "Zg\n", "Zé"}) {
        EXPECT_EQ(b64url_decode(text), std::nullopt) << text;
    }
}

TEST(Encoding, HexAndPercent) {
    EXPECT_EQ(hex_text("\x01\xAB"), "01ab");
    EXPECT_EQ(hex_decode("01aB"), "\x01\xAB");
    EXPECT_EQ(hex_decode("01a"), std::nullopt);
    EXPECT_EQ(hex_decode("+1"), std::nullopt);
    EXPECT_EQ(percent_decode("c%3a/a+b%20%C4%9F%2520"), "c:/a+b ğ%20");
    for (const std::string_view text : {"%", "a%4", "%+1", "%zz", "%FF"}) {
        EXPECT_EQ(percent_decode(text), std::nullopt) << text;
    }
}

TEST(Fnv, MatchesThePublishedValueAlsoInSteps) {
    EXPECT_EQ(fnv1a("bar", fnv1a("foo")), 0x85944171f73967e8u);
    EXPECT_EQ(fnv1a("\xFF"), 0xaf64724c8602eb6eu);
}

}  // namespace
}  // namespace quillet
