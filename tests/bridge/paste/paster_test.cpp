/*
 * Exercises pasting, clipboard loans and window raising on the real Windows clipboard, with
 * windows that the test process opens itself. A paste borrows the clipboard for its text and gives
 * the previous content back; when no window can be reached, the text is left there as an ordinary
 * copy. The clipboard is shared by the whole desktop, so these tests disturb each other if they
 * run at the same time.
 */
#include "app/bridge/paste/paster.hpp"

#include <shlobj.h>

#include "app/bridge/paste/clipboard_loan.hpp"
#include "app/bridge/paste/session_windows.hpp"
#include "app/platform/crypto.hpp"
#include "app/platform/window.hpp"
#include "tests/support/fake_page.hpp"

namespace quillet::bridge {
namespace {

std::optional<std::string> clipboard_text() {
    return open_clipboard_retry().value().read_text();
}

bool clipboard_is_private() {
    // This query works without opening the clipboard.
    return IsClipboardFormatAvailable(clipboard_format(kExcludeFromMonitors));
}

// The window is visible from its creation and lasts as long as the returned object, so the caller
// has to keep it.
Window shown_window(std::string title) {
    const WindowSpec spec{.class_name = "Terminal",
                          .title = std::move(title),
                          .style = WS_POPUP | WS_VISIBLE,
                          .extended_style = 0,
                          .size = {200, 100}};
    return Window::create(spec, [](const WindowMessage&) { return std::nullopt; }).value();
}

class PasterTest : public testing::Test {
protected:
    PasterTest() {
        notes.register_commands(page.commands);
        paster->register_commands(page.commands);
        // The session "mine" belongs to this very process, so a window the test opens counts as
        // that session's window. The text copied next stands for what the user had on the
        // clipboard.
        sessions.remember("mine", GetCurrentProcessId());
        EXPECT_TRUE(copy_text_task("the user's"));
    }

    PasteOutcome paste(std::string_view agent, std::string_view session, std::string_view text) {
        // The two sets of entries differ so that the clipboard shows afterwards which was used:
        // "desktop" for the agent claude-desktop, otherwise the given text.
        return paster->paste_into_session(agent, session, "", text_clipboard_entries("desktop"),
                                          text_clipboard_entries(text));
    }

    /// The id of the only note.
    Json leave_note(std::string_view text) {
        // The session "gone" is not in the table, so giving this note cannot find a window.
        page.call("next_add",
                  {{"session", "gone"}, {"agent", ""}, {"project", "p"}, {"cwd", ""}, {"text", text}, {"from", ""}});
        return page.call("next_list").at(0).at("notes").at(0).at("id");
    }

    test::FakePage page;
    SessionTable sessions;
    NextNotes notes{random_u64, page.events, page.log};
    // Optional so that a test can end it early, and last so that it goes before the objects it was
    // given.
    std::optional<Paster> paster{std::in_place, sessions, notes, page.log};
};

TEST_F(PasterTest, TwoPastesInARowLeaveTheUsersClipboard) {
    const Window window = shown_window("shell");

    EXPECT_EQ(paste("", "mine", "one"), PasteOutcome::pasted);
    EXPECT_TRUE(clipboard_is_private());
    // The second paste may start while the first loan is still out, and must not take "one" for
    // the user's own text.
    EXPECT_EQ(paste("", "mine", "two"), PasteOutcome::pasted);
    // Destroying the paster gives back an outstanding loan, so the check needs no waiting.
    paster.reset();

    EXPECT_EQ(clipboard_text(), "the user's");
}

TEST_F(PasterTest, WhatCannotBePastedIsCopied) {
    // The process is known but shows no window here, so the text stays on the clipboard as a copy.
    EXPECT_EQ(paste("", "mine", "one"), PasteOutcome::copied);
    page.log.wait_for("shelf: not pasted: its window did not come forward");

    EXPECT_EQ(page.call("next_give", {{"id", leave_note("a\n\tb  c")}}), "copied");
    page.log.wait_for("shelf: not pasted: the session's window is not known");
    // A given note is put on one line, with each run of white space reduced to a single blank.
    EXPECT_EQ(clipboard_text(), "a b c");
    EXPECT_FALSE(clipboard_is_private());
    EXPECT_EQ(page.events.payloads("next-changed").back(), Json::array());

    EXPECT_EQ(paste("claude-desktop", "mine", "one"), PasteOutcome::copied);
    EXPECT_EQ(clipboard_text(), "desktop");
}

TEST_F(PasterTest, ANoteGoesBackWhenTheClipboardIsOccupied) {
    const Json id = leave_note("a\nb");
    // As long as this object holds the clipboard open, the paster cannot get it.
    const OpenedClipboard held = open_clipboard_retry().value();

    EXPECT_EQ(page.call("next_give", {{"id", id}}), "failed");

    // The note returns with its line break, not in the one-line form meant for pasting.
    EXPECT_EQ(page.events.payloads("next-changed").back().at(0).at("notes").at(0).at("text"), "a\nb");
    EXPECT_EQ(held.read_text(), "the user's");
}

TEST(SessionWindows, TheOneNamedAfterTheFolderIsRaised) {
    const Window named = shown_window("~/ÇİÇEK-Shop");
    // Opened last, this window would be in front if nothing were raised. The folder's name matches
    // the title regardless of case, for letters beyond ASCII too.
    const Window other = shown_window("other");

    EXPECT_TRUE(bring_session_forward(GetCurrentProcessId(), R"(C:\work\Çİçek-shop)"));

    EXPECT_EQ(GetForegroundWindow(), named.handle());
}

TEST(ClipboardLoan, GivesBackEveryFormatThatOutlivesItsOwner) {
    const std::uint32_t rich = clipboard_format("Rich");
    const std::uint32_t ole = clipboard_format("Ole Private Data");
    // The OLE entry stands for data that means something only while its owner has the clipboard,
    // so the loan must leave it out. The custom "Rich" format has to come back byte for byte.
    ASSERT_EQ(set_clipboard_entries({text_clipboard_entries("plain").front(), {rich, "rich"}, {ole, "pointer"}}),
              ClipboardWrite::done);

    ClipboardLoan::replace_with(text_clipboard_entries("ours")).value().give_back();

    const OpenedClipboard clipboard = open_clipboard_retry().value();
    EXPECT_EQ(clipboard.read_text(), "plain");
    EXPECT_EQ(clipboard.read(rich), "rich");
    EXPECT_EQ(clipboard.read(ole), std::nullopt);
    EXPECT_TRUE(clipboard_is_private());
}

TEST(ClipboardLoan, GivesBackFilesAndAPicture) {
    // One white pixel, bottom-up, 32 bits.
    BITMAPINFOHEADER header{.biSize = sizeof(BITMAPINFOHEADER),
                            .biWidth = 1,
                            .biHeight = 1,
                            .biPlanes = 1,
                            .biBitCount = 32,
                            .biCompression = BI_RGB};
    const std::string picture =
        std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string("\xff\xff\xff\0", 4);
    DROPFILES list{.pFiles = sizeof(DROPFILES), .fWide = TRUE};
    // The path takes 18 bytes: eight characters and a terminator, two bytes each. The two zero
    // bytes after it end the list.
    const std::string files = std::string(reinterpret_cast<const char*>(&list), sizeof list) +
                              std::string(reinterpret_cast<const char*>(L"C:\\a.png\0"), 18) + std::string(2, '\0');
    ASSERT_EQ(set_clipboard_entries({{CF_DIB, picture}, {CF_HDROP, files}}), ClipboardWrite::done);

    ClipboardLoan::replace_with(text_clipboard_entries("ours")).value().give_back();

    const OpenedClipboard clipboard = open_clipboard_retry().value();
    EXPECT_EQ(clipboard.read(CF_HDROP), files);
    // Only the beginning is compared, as reading may return more bytes than were written.
    EXPECT_EQ(clipboard.read(CF_DIB).value_or("").substr(0, picture.size()), picture);
    EXPECT_EQ(clipboard.read_text(), std::nullopt);
}

TEST(ClipboardLoan, YieldsToANewerCopyAndUndoesAFailedWrite) {
    const ClipboardLoan loan = ClipboardLoan::replace_with(text_clipboard_entries("ours")).value();
    // A copy made during the loan is the user's latest wish, so giving back leaves it alone.
    ASSERT_TRUE(copy_text_task("newer"));
    loan.give_back();
    EXPECT_EQ(clipboard_text(), "newer");

    // Format 0 does not exist, so the write fails, and the content from before must be there
    // again.
    EXPECT_FALSE(ClipboardLoan::replace_with({{0, "no such format"}}));
    EXPECT_EQ(clipboard_text(), "newer");
}

}  // namespace
}  // namespace quillet::bridge
