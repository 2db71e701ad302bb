/*
 * Runs install_hook_helper against a temporary folder and checks the files and log lines it
 * leaves. The tests lay out files, call install(), which takes the helper from the folder named
 * program, and read the result back through the same TempFolder. The log lives as long as the
 * fixture, so lines of repeated installs add up.
 */
#include "app/shell/hook_helper.hpp"

#include <gmock/gmock.h>

#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::shell {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kInstalled = R"(.quillet\bin\quillet-hook.exe)";
constexpr std::string_view kFormer = R"(local\Quillet\bin\quillet-hook.exe)";

class HookHelperTest : public testing::Test {
protected:
    void install() { install_hook_helper(home / "program", false, home.folders(), log); }

    test::TempFolder home;
    test::RecordingLog log;
};

TEST_F(HookHelperTest, ReplacesOlderHelpersButLeavesOneThatIsInUseWhole) {
    home.write(R"(program\quillet-hook.exe)", "new");
    home.write(kInstalled, "old");
    home.write(kFormer, "older");
    {
        // The lock ends with this block. Until then the busy file keeps its old content, yet the
        // copy at the other path is still replaced.
        const UniqueHandle running = home.lock(kInstalled);
        install();
    }
    EXPECT_EQ(home.read(kInstalled), "old");
    EXPECT_EQ(home.read(kFormer), "new");

    // A plain repeat catches up once the lock is gone; the folder listing then proves that nothing
    // temporary stayed beside the helper.
    install();
    EXPECT_EQ(home.read(kInstalled), "new");
    EXPECT_THAT(home.names(R"(.quillet\bin)"), ElementsAre("quillet-hook.exe"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(HookHelperTest, TakesNoHelperFromOutsideTheProgramsFolder) {
    home.write(R"(release\quillet-hook.exe)", "planted");
    install();
    EXPECT_THAT(home.names(R"(.quillet\bin)"), IsEmpty());
    EXPECT_THAT(log.lines(), ElementsAre(testing::StartsWith("quillet-hook.exe not found")));
}

TEST_F(HookHelperTest, BringsTheSavedStatusLineAlongOnce) {
    home.write(R"(program\quillet-hook.exe)", "new");
    // The second round finds a file already brought along and must neither overwrite it nor log
    // again.
    for (const char* saved : {"first", "second"}) {
        home.write(R"(local\Quillet\statusline-previous.json)", saved);
        install();
    }
    EXPECT_EQ(home.read(R"(.quillet\statusline-previous.json)"), "first");
    EXPECT_THAT(log.lines(), ElementsAre("brought statusline-previous.json along"));
}

}  // namespace
}  // namespace quillet::shell
