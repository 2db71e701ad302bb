/*
 * Checks the rules for clips: which kind a text gets, how its hash is made, what the history
 * keeps, finds and forgets, and how saved pins are read. The history tests share a fixture whose
 * add numbers clips from 1 and puts them through add_clip, while found turns the rows of
 * matching_rows back into those numbers. Expected lists are therefore ids in display order, where
 * a pinned clip comes before newer ones.
 */
#include "app/clips/classify.hpp"
#include "app/clips/history.hpp"
#include "app/clips/saved.hpp"

namespace quillet::clips {
namespace {

using enum ClipKind;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Classify, TextsGetTheirKind) {
    // This is 30 characters, the shortest such token taken for a secret; the table also tries its
    // first 29, which stay text.
    const std::string token = "ghp_" + std::string(26, 'a');
    // Lengths are tried on both sides of their limits. A token padded to 20,000 characters is a
    // secret and one of 20,001 is text; an address of 7 + 4089 = 4096 characters is a link and one
    // of 4097 is text. A password in an address makes it a secret, yet an empty one, as in
    // me:@host, leaves it a link.
    const std::pair<ClipKind, std::vector<std::string>> cases[] = {
        {secret,
         {"PRIVATE KEY\n-----BEGIN X", "run(\"" + token + "\") now", "a\u00a0" + token,
          "Bearer eyJ" + std::string(40, 'a') + ".b.c", "postgres://:pw@db/x", "see http://a/?to=ftp://me:pw@host",
          "http://a and ftp://me:pw@host", "host: a\r\npassword: hunter22\r\nport: 1", "Tr0ub4dor&3",
          "q7Zp2LmX9vRt4KcW8nYb3HsD6fGj1AeU", token + std::string(20'000 - token.size(), 'a')}},
        {link, {"https://example.com/A1b&c", "http://me:@host", "http://a/b:c@d", "http://" + std::string(4089, 'a')}},
        {color, {"#fA0", "#fa08", "#ffaa00", "#ffaa0080", "RGBA(1, 2, 3, 0.5)", "oklch(70% 0.1 200)"}},
        {text,
         {"-----BEGIN CERTIFICATE-----", token.substr(0, 29), token + std::string(20'001 - token.size(), 'a'),
          "http://localhost:3000 ask me@example.com", "Tr0ub4/dor&3", "Tr0ub4dor3", "Tr0u&3x",
          "aB1aB1aB1aB1aB1aB1aB1aB1aB1aB1aB1", "q7Zp2L/mX9vRt/4KcW8nY/b3HsD6/fGj1AeU", "https://", "https:///a",
          "HTTP://a", "http://a b", "http://" + std::string(4090, 'a'), "#12345", "#ffg", "rgb(a)", "rgb(var(--1))",
          "rgb(1" + std::string(43, ' ') + ")"}},
    };
    for (const auto& [kind, texts] : cases) {
        for (const std::string& one : texts)
            EXPECT_EQ(kind_name(classify_clip(one)), kind_name(kind)) << one.substr(0, 60);
    }
}

// The expected numbers are written out, so any change to the key, the count or the byte order
// shows. Texts of 0, 5 and 19 bytes cover nothing, less than one eight-byte word, and two words
// with three bytes over.
TEST(ClipHash, IsSipHashOfCountAndBytes) {
    EXPECT_EQ(text_clip("", text).hash, 0xbd60acb658c79e45);
    EXPECT_EQ(text_clip("hello", text).hash, 0x875d2e6a522e4e9c);
    EXPECT_EQ(text_clip("0123456789abcdefXYZ", text).hash, 0xc726ed38a31a5d2d);
}

// All bytes are the same shade, so pictures of 2 by 1 and 1 by 2 have equal bytes and differ in
// shape alone.
ClipEntry picture_of(char shade, std::uint32_t width = 2, std::uint32_t height = 1) {
    return picture_clip("png", {width, height, std::string(width * height * kBytesPerPixel, shade)});
}

struct ClipHistory : testing::Test {
    // The counter moves on even when the clip turns out to be a repeat, so ids may skip numbers.
    // The result is the front of the history, which for a repeat carries the earlier id; use it
    // before the next add puts another clip there.
    ClipEntry& add(ClipEntry clip, std::uint64_t now = 0) {
        clip.id = ++last_id;
        clip.at = now;
        clip.steady_at = static_cast<std::int64_t>(now);
        const Moment moment{now, clip.steady_at};
        add_clip(history, std::move(clip), moment);
        return history.front();
    }

    std::vector<int> found(std::string_view query = "") const {
        std::vector<int> ids;
        for (const Json& row : matching_rows(history, query))
            ids.push_back(std::stoi(row["id"].get<std::string>()));
        return ids;
    }

    History history;
    ClipId last_id = 0;
};

// The fifth add repeats picture 3 and the sixth repeats text 1, so both move forward under their
// old ids and 5 and 6 never appear. A closing newline makes a different text, and a turned picture
// a different picture.
TEST_F(ClipHistory, ACopyAgainKeepsItsIdAndPin) {
    add(text_clip("a", text)).pinned = true;
    add(text_clip("a\n", text));
    add(picture_of('x', 2, 1));
    add(picture_of('x', 1, 2));
    add(picture_of('x', 2, 1));
    EXPECT_EQ(add(text_clip("a", text), 77).at, 77U);
    EXPECT_TRUE(history.front().pinned);
    EXPECT_THAT(found(), ElementsAre(1, 3, 4, 2));
}

TEST_F(ClipHistory, LimitsSparePins) {
    add(picture_of('p')).pinned = true;
    add(text_clip("oldest", text));
    for (char shade = 0; shade < 9; ++shade)
        add(picture_of(shade));
    // Nine loose pictures, 3 to 11, were added and 3 is gone: eight are kept, while the older text
    // 2 and the pinned picture 1 stay.
    EXPECT_THAT(found(), ElementsAre(1, 11, 10, 9, 8, 7, 6, 5, 4, 2));
    // Eight pictures, the oldest text and these 41 make 50 loose clips, which still fit. One more
    // pushes the oldest out, and the pin on top makes 51.
    for (int count = 0; count < 41; ++count)
        add(text_clip(std::to_string(count), text));
    EXPECT_THAT(found("oldest"), ElementsAre(2));
    add(text_clip("one more", text));
    EXPECT_THAT(found("oldest"), IsEmpty());
    EXPECT_EQ(history.size(), 51U);
}

TEST_F(ClipHistory, ASecretLivesFiveMinutes) {
    add(text_clip("plain", text), 1000);
    add(text_clip("key", secret), 1000);
    // Unix time and steady time, the first set back or forward by the user.
    const Moment kept[] = {{0, 0}, {300'999, 300'999}, {0, 300'999}, {1'000, 1'000}};
    for (const Moment now : kept)
        EXPECT_FALSE(prune_secrets(history, now)) << now.unix_ms << " " << now.steady_ms;
    // Either clock is enough: steady time ends the secret although Unix time was set back to 0,
    // and Unix time ends it when only 1 ms of steady time has passed.
    const Moment gone[] = {{301'000, 301'000}, {0, 301'000}, {999'999'999, 1'001}};
    for (const Moment now : gone) {
        // Pruning removes the secret, so each moment needs a fresh copy that still holds both
        // clips.
        History copy = history;
        EXPECT_TRUE(prune_secrets(copy, now)) << now.unix_ms << " " << now.steady_ms;
        EXPECT_EQ(copy.size(), 1U);
    }
}

TEST_F(ClipHistory, ASearchIgnoresCaseAndTheTextOfSecrets) {
    add(text_clip("Güzel ŞEY", text));
    add(text_clip(" şey\r\nkey\n", secret)).app = "Vault";
    // Spaces around the query are dropped and Ş matches ş. Clip 2 holds the same word but is a
    // secret, so its text is not searched.
    EXPECT_THAT(found(" şEy "), ElementsAre(1));
    EXPECT_THAT(found("  "), ElementsAre(2, 1));
    // The app's name still finds the secret, and its row leaves the text empty. It counts 2 lines:
    // the CRLF is one break and the closing newline adds none.
    EXPECT_EQ(
        write_json(matching_rows(history, "vAU")),
        R"([{"id":"2","kind":"secret","text":"","lines":2,"width":0,"height":0,"at":0,"app":"Vault","pinned":false}])");
}

TEST_F(ClipHistory, ASearchFindsItsWordAtAnyPlaceOfALongText) {
    for (std::size_t before = 0; before <= 200; ++before) {
        // The text is 206 bytes long at each step while the word moves from its start to its very
        // end. The letter d occurs nowhere else, so both searches must find this one clip and add
        // up to 2.
        history = {text_clip(std::string(before, 'n') + "needle" + std::string(200 - before, 'e'), text)};
        EXPECT_EQ(found("needle").size() + found("d").size(), 2U) << before;
        EXPECT_THAT(found("needxe"), IsEmpty());
    }
}

TEST_F(ClipHistory, APinnedPictureJoinsACopyMadeBeforeItWasRead) {
    // This pin knows only its file and has no pixels yet, so it is held in the history without
    // being listed.
    restore_pin(history, saved_to_clip({.kind = picture, .file = "a.png"}).value());
    EXPECT_THAT(found(), IsEmpty());
    add(picture_of('x'));
    // Once read, the picture equals the copy made meanwhile. The two become one clip, and the pin
    // must pass to it.
    restore_picture(history, 0, picture_of('x'));
    ASSERT_EQ(history.size(), 1U);
    EXPECT_TRUE(history.front().pinned);
}

TEST(SavedPins, AreReadInEveryFormOrNotAtAll) {
    // An entry may be an object, a list of values in field order, or name its kind as an object
    // with a single key. Unknown keys are passed over and left-out fields keep their defaults.
    EXPECT_THAT(read_saved(R"([{"app":"A","x":1,"at":5}, ["link","t"], {"kind":{"color":null}}] )").value(),
                ElementsAre(Saved{.at = 5, .app = "A"}, Saved{link, "t"}, Saved{color}));
    // A bad value is not replaced by a default here: an unknown kind, a negative time, a null
    // text, a repeated key or a sixth list item refuses the text.
    for (const char* damaged : {"", "{}", "[1]", R"([{"kind":"film"}])", R"([{"at":-1}])", R"([{"text":null}])",
                                R"([{"at":1,"at":2}])", R"([["text","","",0,"",6]])"}) {
        EXPECT_FALSE(read_saved(damaged)) << damaged;
    }
    EXPECT_EQ(write_saved({}), "[]");
}

}  // namespace
}  // namespace quillet::clips
