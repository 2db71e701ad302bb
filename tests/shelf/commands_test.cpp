
/*
 * Drives the shelf the way the page does, by command name and JSON, and checks the replies along
 * with their effects on files, clipboard, events and log. The fixture builds a shelf and its
 * picture tools on a temporary folder and registers both with a fake page. Drags wait for a permit
 * that the test hands out, and text recognition answers from a script played on a stage. The
 * clipboard is the real one, so its contents carry over from one step to the next.
 */
#include "app/bridge/agent_bridge.hpp"
#include "app/platform/files.hpp"
#include "app/platform/png.hpp"
#include "app/shelf/picture_tools.hpp"
#include "app/shelf/shelf.hpp"
#include "tests/standins/winrt/stage.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/permits.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::shelf {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

/// The test's folder is a temporary one, so what lies on this shelf are copies in ".quillet\shelf".
struct ShelfCommands : testing::Test {
    ShelfCommands() {
        shelf.register_commands(page.commands);
        pictures.register_commands(page.commands);
    }

    // Puts one file on the shelf and returns its ID. If the shelf refuses the file, at(0) throws
    // and the test fails here.
    std::string add(std::string_view name, std::string_view bytes = "x") {
        const Path path = folder.write(name, bytes);
        return shelf.store().shelf_add({&path, 1}).at(0);
    }

    /// The bytes or the name that a command answers with, or else its error.
    std::string answer(PageCall call) {
        // Waits for the reply, so the command is finished when this returns.
        const Reply reply = page.begin(std::move(call)).get();
        if (!reply) return reply.error().text;
        const auto* raw = std::get_if<RawBytes>(&*reply);
        return raw ? raw->bytes : std::get<Json>(*reply).get<std::string>();
    }
    std::string bytes_of(const std::string& id) { return answer({"picture_bytes", {{"id", id}}, {}, {}}); }
    // The picture travels as the request's body and everything else in headers.
    std::string save(const std::string& id, std::string what, std::string body) {
        return answer({"picture_save", {}, body, {{"x-id", id}, {"x-what", what}, {"x-kind", "png"}}});
    }

    /// The paths of the clipboard's file list, each followed by a bar, and then the bar that ends the list.
    static std::string copied_files() {
        const std::string drop = open_clipboard_retry().value().read(CF_HDROP).value_or("");
        // These 20 bytes are the DROPFILES header: the offset of the paths, 0x14, then an unused
        // point and flag, and a 1 that marks the paths as UTF-16.
        EXPECT_THAT(drop, StartsWith("\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0"s));
        std::string paths;
        // Takes the low byte of each UTF-16 unit, so it works for ASCII paths only. A drop shorter
        // than the header gives an empty string.
        for (std::size_t at = 20; at < drop.size(); at += 2)
            paths += drop[at] ? drop[at] : '|';
        return paths;
    }
    std::string on_shelf(std::string_view name) const { return (folder.folders().shelf_dir() / name).text(); }

    test::TempFolder folder;
    ManualClock clock;
    test::Permits drop;
    test::FakePage page;
    bridge::AgentBridge agents{folder.folders(), page.settings, page.runtime, page.events, page.log};
    bridge::Paster paster{agents.sessions(), agents.notes(), page.log};
    // Stands in for the drag itself: it blocks until the test releases a permit and then reports a
    // drop.
    const DragOut until_dropped = [this](std::span<const Path>) {
        drop.acquire();
        return true;
    };
    // Built after everything it is given, and therefore destroyed before it.
    Shelf shelf{folder.folders(), clock, paster, until_dropped, page.runtime, page.events, page.log};
    PictureTools pictures{shelf.store(), page.log};
};

TEST_F(ShelfCommands, CopiesFilesAndLeavesTheClipboardAloneWithoutAny) {
    // Unknown IDs are skipped as long as one file remains.
    EXPECT_EQ(page.call("shelf_copy", {{"ids", {add("a"), "unknown", add("b")}}}), true);
    EXPECT_EQ(page.call("shelf_copy", {{"ids", {"unknown"}}}), false);
    EXPECT_EQ(page.call("shelf_send", {{"ids", {"unknown"}}, {"agent", ""}, {"sessionId", "s"}, {"cwd", ""}}),
              "failed");

    // Read only after the two calls without any known file, so it also proves that they left the
    // clipboard alone.
    EXPECT_EQ(copied_files(), on_shelf("a") + '|' + on_shelf("b") + "||");
    // The bytes are the number 5, which is copy (1) together with link (4).
    EXPECT_EQ(open_clipboard_retry().value().read(clipboard_format("Preferred DropEffect")), "\5\0\0\0"s);
}

TEST_F(ShelfCommands, KeepingMovesAnItemToTheFront) {
    const std::string first = add("a");
    add("b");
    // "b" was added last and stood in front until now.
    page.call("shelf_keep", {{"id", first}});
    page.call("shelf_keep", {{"id", "unknown"}});
    EXPECT_EQ(page.call("shelf_list")["files"][0]["id"], first);
}

TEST_F(ShelfCommands, RunsOneDragAtATime) {
    const Json both{{"ids", {add("a"), add("b")}}};
    page.call("shelf_drag", {{"ids", Json::array()}});
    page.call("shelf_drag", both);
    // The first drag still waits for its permit, so this one comes while it is running and must
    // not start. The log below has no line for it.
    page.call("shelf_drag", both);
    drop.release();
    // Without this wait the next call could still meet the running drag and be turned away.
    page.events.wait_for("shelf-drag-done", 2);
    page.call("shelf_drag", {{"ids", {add("c")}}});
    drop.release();
    page.events.wait_for("shelf-drag-done", 3);

    // Four calls give three events. The false one comes first, because neither drag can end before
    // its permit.
    EXPECT_THAT(page.events.payloads("shelf-drag-done"), ElementsAre(false, true, true));
    EXPECT_THAT(page.log.lines(), ElementsAre("shelf: 2 file(s) dragged out, dropped: true",
                                              "shelf: 1 file(s) dragged out, dropped: true"));
}

TEST_F(ShelfCommands, HandsOverPicturesAsStoredOrConverted) {
    // The bytes are no JPEG at all, which shows that a format the page can read is passed on
    // unchecked. The extension's letter case does not matter.
    EXPECT_EQ(bytes_of(add("photo.JPEG", "as stored")), "as stored");
    // The decoder goes by the content, so a bitmap under this name stands for a format that the page cannot read.
    const std::string bitmap = "BM\x1E\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\1\0\1\0\1\0\x18\0\3\2\1\0"s;
    EXPECT_EQ(bytes_of(add("scan.tif", bitmap)), encode_png({1, 1, "\1\2\3\xFF"}));

    EXPECT_EQ(bytes_of(add("broken.heic")), "unreadable");
    EXPECT_THAT(page.log.lines(), ElementsAre(StartsWith("shelf: picture not read: ")));
    // A shelf item that is not a picture gets the same answer as an unknown ID.
    EXPECT_EQ(bytes_of(add("notes.txt")), "gone");
    EXPECT_EQ(bytes_of("unknown"), "gone");

    const std::string id = add("changing.png");
    // Grows the shelf's copy after it was added, so the limit must be checked at reading time.
    ASSERT_TRUE(write_file(Path(on_shelf("changing.png")), std::string(kMostPictureBytes + 1, '\0')));
    EXPECT_EQ(bytes_of(id), "size");
    ASSERT_TRUE(remove_file(Path(on_shelf("changing.png"))));
    // The ID is still known, so the answer is the system's own error and not "gone".
    EXPECT_THAT(bytes_of(id), EndsWith("(os error 2)"));
}

TEST_F(ShelfCommands, SavesACopyBesideThePictureAndOverwritesNothing) {
    const std::string png = "\x89PNG\r\n\x1A\n";
    const std::string id = add("shot.jpg");
    EXPECT_EQ(save(id, "redacted", png + "first"), "shot redacted.png");
    // The name is taken by the first copy, so a number is added; the first copy keeps its bytes,
    // as the next check shows.
    EXPECT_EQ(save(id, "redacted", png), "shot redacted 2.png");

    EXPECT_EQ(read_file(Path(on_shelf("shot redacted.png"))), png + "first");
    EXPECT_EQ(shelf.store().items().front().path.name(), "shot redacted 2.png");
    // The newest copy goes to the front of the shelf and also onto the clipboard.
    EXPECT_EQ(copied_files(), on_shelf("shot redacted 2.png") + "||");
    // The label becomes part of a file name, so one that could lead out of the folder is refused.
    EXPECT_EQ(save(id, "..\\up", png), "not a picture");
    EXPECT_EQ(save("unknown", "redacted", png), "gone");
    EXPECT_EQ(page.error_of("picture_save"), "no picture");
}

// Writes the stage's script for a picture of 800 by 600, with `result` as the answer of Recognize.
// Doubled braces are fmt's escape for single ones.
std::string recognition(std::string_view result) {
    return fmt::format(R"({{
        "StorageFile": {{"GetFileFromPath": {{"OpenRead": {{}}}}}},
        "BitmapTransform": {{}},
        "BitmapDecoder": {{"Create": {{"PixelWidth": 800, "PixelHeight": 600, "GetSoftwareBitmapTransformed": {{}}}}}},
        "OcrEngine": {{"MaxImageDimension": 10000, "TryCreateFromUserProfileLanguages": {{"Recognize": {}}}}}
    }})",
                       result);
}

TEST_F(ShelfCommands, ReadsWordsInThePicturesOwnPixelsAndCopiesTheirText) {
    test::Stage stage(recognition(R"({"Lines": [{"Words": []}, {"Words": [
        {"Text": "Hello", "BoundingRect": [20, 40, 100, 30]}, {"Text": "!", "BoundingRect": [121, 40, 10, 30]}]}]})"));
    const Json picture{{"id", add("shot.png")}};

    EXPECT_EQ(page.call("picture_words", picture).at(0),
              (Json{{"text", "Hello"}, {"line", 1}, {"x", 10}, {"y", 20}, {"w", 50}, {"h", 15}}));
    EXPECT_THAT(stage.calls("/StorageFile/GetFileFromPath"), ElementsAre(Json::array({on_shelf("shot.png")})));
    EXPECT_THAT(stage.calls("/BitmapTransform/ScaledHeight"), ElementsAre(Json::array({1200})));
    // The "!" starts at 121 where "Hello" ends at 120, near enough to be joined without a space.
    EXPECT_EQ(page.call("shelf_text", picture), "Hello!");

    stage.play(recognition(R"({"Lines": []})"));
    EXPECT_EQ(page.call("shelf_text", picture), "");
    // Finding no words answers with an empty text but leaves the earlier one on the clipboard.
    EXPECT_EQ(open_clipboard_retry().value().read_text(), "Hello!");
}

TEST_F(ShelfCommands, TellsAMissingLanguageFromAFailure) {
    // Without a scripted answer no engine is created, which stands for a missing language.
    test::Stage stage(R"({"OcrEngine": {}})");
    const Json picture{{"id", add("shot.png")}};
    EXPECT_EQ(page.error_of("shelf_text", picture), "language");
    EXPECT_EQ(page.call("picture_words", picture), nullptr);

    stage.play(recognition(R"({"$fail": true})"));
    EXPECT_EQ(page.error_of("shelf_text", picture), "failed");
    EXPECT_EQ(page.call("picture_words", picture), nullptr);
    // Only real failures are logged, one by each command; a missing language leaves no line.
    EXPECT_THAT(page.log.lines(),
                ElementsAre(StartsWith("shelf: no words read: "), StartsWith("pictures: no words read: ")));
}

}  // namespace
}  // namespace quillet::shelf
