#include "base/json.hpp"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace std::string_view_literals;

/// The text as it is written again, or the reader's error.
std::string rewritten(std::string_view text, JsonOptions options = {}) {
    const Result<Json> value = read_json(text, options);
    return value ? write_json(*value) : value.error().text;
}

TEST(Json, KeepsWhatItReads) {
    const std::string_view cases[][2] = {
        {" {\"b\" :\t[true, false, null, {}],\r\n\"a\": \"\"} ", R"({"b":[true,false,null,{}],"a":""})"},
        {"[18446744073709551615,-9223372036854775808]", "[18446744073709551615,-9223372036854775808]"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"[1.0,1E5,0.1,-0.0,1e-400,5e-324,1e23]", "[1.0,100000.0,0.1,-0.0,0.0,5e-324,1e+23]"},
        {R"("\"\\\/\b\f\n\r\t\u0000\u001F\u00e9ğ")", R"("\"\\/\b\f\n\r\t\u0000\u001féğ")"},
        {R"("\uD83D\ude00 \ud83d \ude00 \ud83d\n \ud83d\ud83d\ude00")", R"("😀 � � �\n �😀")"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(rewritten(text), written);
    }
}

TEST(Json, RefusesWhatIsNotJson) {
    const std::string_view cases[] = {
        "",
        " ",
        "{} x",
        "{}\0"sv,
        "\xEF\xBB\xBF{}",
        "[1,]",
        "[1 2]",
        "[1}",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{a:1}",
        "{\"a\":",
        "tru",
        "NaN",
        "/**/1",
        "01",
        "+1",
        "-",
        "- 1",
        "1.",
        ".5",
        "1e",
        "1e+-1",
        "1e999",
        "\"a",
        "\"\\",
        "\"\n\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\u+123\"",
        "\"\\ud800\\u12\"",
        "\"\xFF\"",
        "\"\xED\xA0\x80\"",
    };
    for (const std::string_view text : cases) {
        EXPECT_FALSE(read_json(text)) << text;
    }
    EXPECT_EQ(rewritten("{\n  \"ğ\": secret\n}"), "expected a value at line 2 column 8");
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndLastValueUnlessRefused) {
    const std::string_view text = R"([{"b":1,"a":2,"b":{"x":3},"c":4,"\u0062":null}])";
    EXPECT_EQ(rewritten(text), R"([{"b":null,"a":2,"c":4}])");
    EXPECT_EQ(write_json(read_sorted_json(text).value()), R"([{"a":2,"b":null,"c":4}])");

    const JsonOptions strict{.refuse_repeated_keys = true};
    EXPECT_FALSE(read_json(text, strict));
    EXPECT_FALSE(read_sorted_json(text, strict));
    EXPECT_TRUE(read_json(R"({"a":{"a":1},"A":{"a":1}})", strict));
}

TEST(Json, NestsTo128LevelsAndNoDeeper) {
    const auto nested = [](std::size_t levels) {
        return std::string(levels - 1, '[') + "{}" + std::string(levels - 1, ']');
    };
    EXPECT_TRUE(read_json(nested(128)));
    EXPECT_FALSE(read_json(nested(129)));
    EXPECT_FALSE(read_sorted_json(nested(1'000'000)));
}

TEST(Json, WritesWhatJsonCannotHold) {
    const Json value{{"\xFF", "a\xED\xA0\x80"}, {"n", std::numeric_limits<double>::infinity()}};
    EXPECT_EQ(write_json(value), R"({"�":"a�","n":null})");
}

TEST(Json, WritesOneMemberALine) {
    EXPECT_EQ(write_pretty_json(read_json(R"({"b":[1,{}],"a":[]})").value()),
              "{\n  \"b\": [\n    1,\n    {}\n  ],\n  \"a\": []\n}");
}

TEST(Json, LooksUpTolerantly) {
    const Json value = read_json(R"({"a":{"text":"x","big":18446744073709551615,"minus":-1,"real":1.0}})").value();
    const Json& inner = member(value, "a");
    EXPECT_EQ(text_at(inner, "text"), "x");
    EXPECT_EQ(text_at(inner, "big"), "");
    EXPECT_TRUE(member(member(member(inner, "text"), "b"), "c").is_null());
    EXPECT_EQ(as_unsigned(member(inner, "big")), UINT64_MAX);
    EXPECT_EQ(as_unsigned(member(inner, "minus")), std::nullopt);
    EXPECT_EQ(as_unsigned(member(inner, "real")), std::nullopt);
    EXPECT_EQ(text_at(read_sorted_json(R"({"k":"v"})").value(), "k"), "v");
}

}  // namespace
}  // namespace quillet
