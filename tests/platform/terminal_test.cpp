/*
 * Checks which folders a terminal may open in, and how the command line differs between Windows
 * Terminal and a plain console.
 */
#include "app/platform/terminal.hpp"

#include "app/platform/environment.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

TEST(Terminal, AFolderIsAbsoluteAndExists) {
    const test::TempFolder folder;
    EXPECT_TRUE(is_folder(folder.path().text()));
    EXPECT_FALSE(is_folder(folder.write("file", "").text()));
    EXPECT_FALSE(is_folder("."));
    EXPECT_FALSE(is_folder(""));
}

TEST(Terminal, SeparatorsAreEscapedForWindowsTerminalOnly) {
    // Windows Terminal splits its command line at semicolons, so those in arguments get a
    // backslash. The working folder is no argument and stays as it is.
    const ChildSpec tab = terminal_command_line(Path("wt.exe"), R"(C:\a;calc)", R"(echo "a;b")");
    EXPECT_THAT(tab.args,
                testing::ElementsAre("-d", R"(C:\a\;calc)", system_program("cmd.exe").text(), "/k", R"(echo "a\;b")"));
    EXPECT_EQ(tab.folder, R"(C:\a;calc)");

    const ChildSpec console = terminal_command_line(std::nullopt, R"(C:\a)", R"(echo "a;b")");
    // cmd.exe strips the outer quotes after /k, which leaves the command's own quotes intact.
    EXPECT_EQ(console, (ChildSpec{.program = "cmd.exe", .verbatim_tail = R"(/k "echo "a;b"")", .folder = R"(C:\a)"}));
}

}  // namespace
}  // namespace quillet
