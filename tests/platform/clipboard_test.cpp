/*
 * Writes to the system clipboard, reads it back through an opened one, and tries to write while
 * another thread holds it.
 */
#include "app/platform/clipboard.hpp"

#include <future>

namespace quillet {
namespace {

using namespace std::string_literals;

TEST(Clipboard, ReplacesTheContentAndReadsItBack) {
    const std::uint32_t own = clipboard_format("Quillet test");
    ClipboardEntries entries = text_clipboard_entries("a😀");
    // UTF-16 with the low byte first: a is 61 00, the emoji is the pair 3D D8 and 00 DE, and two
    // zero bytes end the text.
    EXPECT_EQ(entries.at(0).bytes, "a\0\x3D\xD8\x00\xDE\0\0"s);
    entries.push_back({clipboard_format("Quillet empty"), ""});
    entries.push_back({own, "12345"});
    entries.push_back({clipboard_format(kCanIncludeInHistory), "\1\0\0\0"s});
    ASSERT_EQ(set_clipboard_entries(put_private_text(entries)), ClipboardWrite::done);
    EXPECT_FALSE(copy_text_task(""));

    const OpenedClipboard clipboard = open_clipboard_retry().value();
    EXPECT_EQ(clipboard.read_text(), "a😀");
    EXPECT_EQ(clipboard.read(own, 5), "12345");
    // Four bytes are too few for the five stored, and the read fails instead of cutting them.
    EXPECT_EQ(clipboard.read(own, 4), std::nullopt);
    // The entry went in as 1; put_private_text made it 0, which keeps the text out of the
    // clipboard history.
    EXPECT_EQ(clipboard.read(clipboard_format(kCanIncludeInHistory)), "\0\0\0\0"s);
    EXPECT_THAT(clipboard.formats(), testing::Not(testing::Contains(clipboard_format("Quillet empty"))));
}

TEST(Clipboard, IsOccupiedEvenByAnotherOfOurThreads) {
    ASSERT_TRUE(copy_text_task("mine"));
    const OpenedClipboard held = open_clipboard_retry().value();

    const auto write = [] { return set_clipboard_entries(text_clipboard_entries("theirs")); };

    // The launch policy forces a new thread, and get() waits for it while held keeps the clipboard
    // open.
    EXPECT_EQ(std::async(std::launch::async, write).get(), ClipboardWrite::occupied);
    EXPECT_EQ(held.read_text(), "mine");
}

}  // namespace
}  // namespace quillet
