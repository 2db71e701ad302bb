/*
 * Tests the clip history from the clipboard up to the page's commands. The Transfer tests put
 * formats on the real clipboard and look at what read_clip makes of them. The ClipsFeature tests
 * add clips straight to the store, then list, reveal, pin and remove them through commands, with a
 * clock moved by hand and a temporary folder for the pins. Loading and expiry report through
 * events or the log, so a test waits for those before it checks the result.
 */
#include "app/clips/clips.hpp"

#include "app/clips/dib.hpp"
#include "app/clips/transfer.hpp"
#include "app/platform/clipboard.hpp"
#include "app/platform/png.hpp"
#include "base/encoding.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::clips {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// The last byte of each pixel is its opacity, and the second pixel is half transparent. No byte is
// zero, which would end the literal early.
const Pixels kPixels{2, 1, "\x01\x02\x03\xFF\x04\x05\x06\x80"};
const std::string kFolder = "roaming/Quillet/clips/";
// Has to stay below kFolder, because objects at this level are initialised in the order they are
// written.
const std::string kList = kFolder + "pinned.json";

std::string png() {
    return encode_png(kPixels).value();
}

/// What is read of a clipboard with that text and those formats: the text, the kind of anything else, or "nothing".
std::string read_of(std::string_view text, const ClipboardEntries& formats = {}) {
    ClipboardEntries entries = text_clipboard_entries(text);
    entries.insert(entries.end(), formats.begin(), formats.end());
    EXPECT_EQ(set_clipboard_entries(entries), ClipboardWrite::done);
    const std::optional<ClipEntry> clip = read_clip();
    return !clip ? "nothing" : clip->png ? "picture" : clip->text;
}

TEST(Transfer, MarkedContentIsNotRead) {
    const auto marked = [](std::string_view format, std::string value) {
        return read_of("a", {{clipboard_format(format), std::move(value)}});
    };
    EXPECT_EQ(marked(kExcludeFromMonitors, "x"), "nothing");
    EXPECT_EQ(marked("Clipboard Viewer Ignore", "x"), "nothing");
    // The s suffix keeps the zero bytes, which a plain literal would lose. The value is a
    // four-byte number with its lowest byte first, so the last case is 1 and is read; the single
    // byte before it is too short to be one and counts as a refusal.
    EXPECT_EQ(marked(kCanIncludeInHistory, "\0\0\0\0"s), "nothing");
    EXPECT_EQ(marked(kCanIncludeInHistory, "\1"), "nothing");
    EXPECT_EQ(marked(kCanIncludeInHistory, "\1\0\0\0"s), "a");
}

TEST(Transfer, APictureIsReadOnlyWhenThereIsNoText) {
    const ClipboardEntry dib{CF_DIBV5, write_dib(kPixels)};
    EXPECT_EQ(read_of(" a\n", {dib}), " a\n");
    // White space alone counts as no text, so the picture is taken; the text in the case before
    // keeps its spaces and line break as they are.
    EXPECT_EQ(read_of(" \n", {dib}), "picture");
    EXPECT_EQ(read_of(std::string(kMaxTextBytes, 'a'), {dib}).size(), kMaxTextBytes);
    // The é takes two bytes, so this is one byte over the limit. A text that is too long does not
    // make way for the picture: nothing is read.
    EXPECT_EQ(read_of(std::string(kMaxTextBytes - 1, 'a') + "é", {dib}), "nothing");
    EXPECT_EQ(read_of(std::string(2 * kMaxTextBytes, 'a'), {dib}), "nothing");
    EXPECT_EQ(read_of("", {{clipboard_format("PNG"), png().substr(0, 20)}}), "nothing");

    // A browser offers both, and only the PNG holds the picture's transparency.
    const Pixels opaque{2, 1, "\x01\x02\x03\xFF\x04\x05\x06\xFF"};
    ASSERT_EQ(set_clipboard_entries({{CF_DIBV5, write_dib(opaque)}, {clipboard_format("PNG"), png()}}),
              ClipboardWrite::done);
    // The hash covers the half-transparent pixel, so it matches only if the PNG was read, although
    // the opaque bitmap is listed first.
    EXPECT_EQ(read_clip().value().hash, picture_clip(png(), kPixels).hash);
}

TEST(Transfer, ATextIsReadWithinItsBlockAndUnpairedHalvesAreReplaced) {
    // The bytes are UTF-16 with the low byte first. In the first case the odd third byte is left
    // out, in the second the zero unit ends the text, and the next two hold a lone high half
    // (D83D) and a lone low half (DE00). The last block is too short for even one unit.
    const std::pair<std::string, std::string> cases[] = {
        {"a\0b"s, "a"},
        {"a\0\0\0b\0\0\0"s, "a"},
        {"\x3D\xD8\x61\0\0\0"s, "\uFFFDa"},
        {"a\0\x00\xDE\0\0"s, "a\uFFFD"},
        {"a"s, "nothing"},
    };
    for (const auto& [units, read] : cases) {
        ASSERT_EQ(set_clipboard_entries({{CF_UNICODETEXT, units}}), ClipboardWrite::done);
        const std::optional<ClipEntry> clip = read_clip();
        EXPECT_EQ(clip ? clip->text : "nothing", read) << hex_text(units);
    }
}

TEST(Transfer, APictureIsKeptOnlyWhileItsPngIsTwelveMebibytesAtMost) {
    // Noise hardly compresses, so its PNG is larger than its pixels, which are within the limit.
    Pixels noise{2048, 1600, std::string(std::size_t{2048} * 1600 * kBytesPerPixel, '\0')};
    std::uint32_t state = 1;
    for (char& byte : noise.bytes) {
        // Wraps around at 32 bits by design. The top byte is used because the low bits of such a
        // sequence repeat after a few steps, and the fixed start makes each run the same.
        state = state * 1'664'525 + 1'013'904'223;
        byte = static_cast<char>(state >> 24);
    }
    EXPECT_EQ(read_of("", {{CF_DIBV5, write_dib(noise)}}), "nothing");
    // The same size in one colour compresses to very little and is kept, which shows that the
    // PNG's size made the difference and not the picture's dimensions.
    std::ranges::fill(noise.bytes, '\x40');
    EXPECT_EQ(read_of("", {{CF_DIBV5, write_dib(noise)}}), "picture");
}

struct ClipsFeature : testing::Test {
    ClipsFeature() { clips.register_commands(page.commands); }

    // Takes the current recording at the moment of adding, so the clip counts as copied just now.
    void add(ClipEntry clip) { clips.store().add(std::move(clip), clips.store().recording()); }
    void add(std::string text, ClipKind kind = ClipKind::text) { add(text_clip(std::move(text), kind)); }
    Json call(std::string command, std::string id) { return page.call(std::move(command), {{"id", id}}); }
    Json pin(int id, bool on = true) { return page.call("clip_pin", {{"id", std::to_string(id)}, {"on", on}}); }

    // Gives one field of each row in the order listed; a clip that was just added comes first.
    std::vector<std::string> listed(std::string_view key = "text") {
        std::vector<std::string> values;
        for (const Json& row : page.call("clips_list", {{"query", ""}}))
            values.emplace_back(text_at(row, key));
        return values;
    }

    test::TempFolder temp;
    ManualClock clock{1000};
    test::FakePage page;
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    Clips clips{temp.folders(), clock, page.events, page.log};
};

TEST_F(ClipsFeature, ASecretIsOnlyRevealedAndGoesByItself) {
    add(" " + std::string(400, 'k'), ClipKind::secret);
    add(" plain\n");
    // The leading space is trimmed before the text is cut to 300 characters, and "+1" is read as
    // 1. The other commands give the secret away neither as text nor to a pin.
    EXPECT_EQ(call("clip_reveal", "+1"), std::string(300, 'k'));
    EXPECT_EQ(call("clip_text", "1"), nullptr);
    EXPECT_EQ(call("clip_text", "2"), " plain\n");
    EXPECT_EQ(call("clip_thumb", "2"), nullptr);
    EXPECT_EQ(call("clip_copy", "-1"), false);
    EXPECT_EQ(pin(1), false);

    clock.advance(5min);
    // The two clips that were added made the first two events; the third is the secret's removal.
    page.events.wait_for("clips-changed", 3);
    EXPECT_EQ(call("clip_reveal", "1"), nullptr);
}

TEST_F(ClipsFeature, ASecretGoesAlsoWhenTheClockIsSetBack) {
    add("hunter2", ClipKind::secret);
    // Sets the time of day back from 1000 to 0. The five minutes must be measured as time passed,
    // or the secret would stay until the clock had caught up.
    clock.set_wall(0);
    clock.advance(5min);
    page.events.wait_for("clips-changed", 2);
    EXPECT_EQ(call("clip_reveal", "1"), nullptr);
}

TEST_F(ClipsFeature, APictureIsShownWithinItsBoxAndNeverEnlarged) {
    const auto shown_size = [&](std::uint32_t width, std::uint32_t height) {
        // The bytes given beside the PNG are filled with a value that depends on the width, so
        // they differ between the three pictures.
        add(picture_clip(encode_png({width, height, std::string(width * height * kBytesPerPixel, '\x7F')}).value(),
                         {width, height, std::string(width * height * kBytesPerPixel, char(width))}));
        const std::string url = call("clip_thumb", listed("id").front()).get<std::string>();
        const std::optional<std::string> png = base64_decode(url.substr(url.find(',') + 1));
        EXPECT_THAT(url, StartsWith("data:image/png;base64,"));
        const std::optional<Pixels> pixels = png ? decode_png(*png) : std::nullopt;
        return pixels ? std::pair(pixels->width, pixels->height) : std::pair(0U, 0U);
    };
    // The box is 640 by 240. 2000 by 500 shrinks by 0.32 to 640 by 160, while 1 by 1000 shrinks by
    // 0.24 and its width is held at 1 instead of falling to 0.
    EXPECT_EQ(shown_size(2000, 500), std::pair(640U, 160U));
    EXPECT_EQ(shown_size(100, 100), std::pair(100U, 100U));
    EXPECT_EQ(shown_size(1, 1000), std::pair(1U, 240U));
}

TEST_F(ClipsFeature, ACopyStillOnItsWayIsLostWithTheRecording) {
    const ClipStore::Recording before = clips.store().recording();
    clips.settings_saved({}, {.clipboard = false});
    clips.settings_saved({}, {.clipboard = true});
    // Turning the clipboard off and on begins a new recording, so a clip that carries the earlier
    // one is dropped even though recording is on again.
    clips.store().add(text_clip("late", ClipKind::text), before);
    EXPECT_THAT(listed(), IsEmpty());
}

TEST_F(ClipsFeature, TheFolderHoldsThePinsAndNothingElse) {
    temp.write(kFolder + "leftover", "");
    const ClipEntry picture = picture_clip(png(), kPixels);
    add(picture);
    EXPECT_EQ(pin(1), true);
    // A picture's file is named after the clock's time and its hash in 16 hexadecimal digits; the
    // stray file is gone by now.
    EXPECT_THAT(temp.names(kFolder), ElementsAre(fmt::format("1000-{:016x}.png", picture.hash), "pinned.json"));

    for (int id = 2; id <= 51; ++id) {
        add(std::to_string(id));
        // The picture already holds one of the 50 pins, so 2 to 50 fill the remaining 49 and 51 is
        // refused.
        EXPECT_EQ(pin(id), id <= 50);
    }
    EXPECT_EQ(pin(2, false), true);
    call("clip_remove", "1");
    // Clears only what is not pinned, here 2 and 51. Of the 50 pins, the unpinned text and the
    // removed picture are gone, which leaves 48, and the picture's file went with it.
    page.call("clips_clear");
    EXPECT_EQ(listed().size(), 48U);
    EXPECT_EQ(read_saved(temp.read(kList)).value().size(), 48U);
    EXPECT_THAT(temp.names(kFolder), ElementsAre("pinned.json"));
}

TEST_F(ClipsFeature, APictureThatIsLockedKeepsItsPinAndABrokenOneLosesIt) {
    temp.write(kList,
               R"([["picture","","broken.png"], ["picture","","locked.png"], ["picture","","..\\x\\good.png"]])");
    temp.write(kFolder + "broken.png", "no picture");
    temp.write(kFolder + "locked.png", png());
    temp.write(kFolder + "good.png", png());
    // Must be held until the pins have been loaded, because a file that cannot be opened has to be
    // told apart from one that is no picture.
    UniqueHandle lock = temp.lock(kFolder + "locked.png");
    clips.store().load_pins();
    page.events.wait_for("clips-changed");
    lock.reset();

    add(picture_clip(png(), kPixels));
    // The locked picture is not listed in this run, but its file and its row stay, so that a later
    // start can still show it.
    EXPECT_THAT(listed("id"), ElementsAre("3"));
    EXPECT_EQ(pin(3), true);
    EXPECT_THAT(temp.names(kFolder), ElementsAre(StartsWith("1000-"), "locked.png", "pinned.json"));
    EXPECT_EQ(read_saved(temp.read(kList)).value().back().file, "locked.png");
}

TEST_F(ClipsFeature, APinnedPictureIsKnownByItsFileNameAndHeader) {
    const ClipEntry picture = picture_clip(png(), kPixels);
    const std::vector<Saved> pins{{.kind = ClipKind::picture, .file = "1-00000000000000aa.png"},
                                  {.kind = ClipKind::picture, .file = "2-00000000000000bb.png"},
                                  clip_to_saved(picture)};
    temp.write(kList, write_saved(pins));
    // 36 bytes hold the 8-byte signature and the 25-byte header chunk whole, but not the rest.
    // This pin is missing from the list at the end.
    temp.write(kFolder + pins[0].file, png().substr(0, 36));
    temp.write(kFolder + pins[1].file, png());
    temp.write(kFolder + pins[2].file, png());
    clips.store().load_pins();
    page.events.wait_for("clips-changed", 2);
    // The file's pixels have another hash, so 0xbb can only come from its name.
    EXPECT_EQ(clips.store().find(2).value().hash, 0xbbU) << "it was decoded";

    add(picture);
    // The added picture is recognised as the third pin by its hash and moves to the top instead of
    // becoming a fourth clip.
    EXPECT_THAT(listed("id"), ElementsAre("3", "2"));
}

TEST_F(ClipsFeature, ALockedListIsReadAgainAndNeverSavedOver) {
    temp.write(kList, R"([{"text":"old"}, {"kind":"picture","file":"a.png"}])");
    temp.write(kFolder + "a.png", png());
    // While the list cannot be read it is not known which pictures it needs, so saving over it or
    // clearing the folder would lose the older pins.
    UniqueHandle lock = temp.lock(kList);
    clips.store().load_pins();
    add("new");
    EXPECT_EQ(pin(1), true);
    page.log.wait_for("clipboard: could not save the pins: ");

    lock.reset();
    // With the lock gone the list is read after all and joined with the pin made meanwhile: new,
    // old and the picture make the 3 rows saved.
    EXPECT_THAT(listed(), testing::IsSupersetOf({"new", "old"}));
    EXPECT_EQ(read_saved(temp.read(kList)).value().size(), 3U);
    EXPECT_THAT(temp.names(kFolder), ElementsAre("a.png", "pinned.json"));
}

TEST_F(ClipsFeature, ADamagedListIsSetAsideWithItsPictures) {
    temp.write(kList, "[{");
    temp.write(kFolder + "a.png", "picture");
    clips.store().load_pins();
    // The damaged folder is set aside first, so the pin that follows is saved into a new one.
    page.log.wait_for("damaged");
    add("new");
    EXPECT_EQ(pin(1), true);

    const std::vector<std::string> folders = temp.names("roaming/Quillet");
    // Stops the test if this fails, because the next line uses the second name.
    ASSERT_THAT(folders, ElementsAre("clips", StartsWith("clips.corrupt-")));
    EXPECT_THAT(temp.names("roaming/Quillet/" + folders[1]), UnorderedElementsAre("a.png", "pinned.json"));
}

}  // namespace
}  // namespace quillet::clips
