/*
 * Works on real files in a temporary folder to check the settings file, the copies kept of
 * unreadable data, and the log. The settings tests follow one rule: contents that were never
 * loaded are not overwritten before a copy of them is safe. The log tests cover its size limit,
 * first with one writer and then with many at a time.
 */
#include <thread>

#include <gmock/gmock.h>

#include "app/core/file_log.hpp"
#include "app/core/settings_file.hpp"
#include "base/text.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::StartsWith;

class StoresTest : public testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingLog log;
    // Declared last because it is built from the folder and the log above, and so it is also
    // destroyed before them.
    SettingsFile settings{folder / "settings.json", false, log};
};

TEST_F(StoresTest, AMissingFileIsTheDefaultsAndASaveMakesItsFolder) {
    SettingsFile nested(folder / R"(a\b\settings.json)", false, log);
    EXPECT_EQ(nested.load(), Settings{});
    ASSERT_TRUE(nested.store_settings({.edge = "left"}));

    EXPECT_EQ(nested.load(), Settings{.edge = "left"});
    EXPECT_THAT(folder.read(R"(a\b\settings.json)"), HasSubstr("\n  \"atRest\": [\n    \"time\"\n  ],\n"));
    // No helper file may be left beside the settings after a save.
    EXPECT_THAT(folder.names(R"(a\b)"), ElementsAre("settings.json"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(StoresTest, ALockedFileIsNotOverwrittenUntilACopyIsKept) {
    folder.write("settings.json", R"({"theme":"dark"})");
    {
        // The lock lasts as long as this handle, to the end of the block. Meanwhile loading falls
        // back to the defaults, and saving those over the unread file must be refused.
        const UniqueHandle locked = folder.lock("settings.json");
        EXPECT_EQ(settings.load(), Settings{});
        EXPECT_THAT(settings.store_settings({}).error().text, HasSubstr("still can't be read, so it is left as it is"));
    }
    // Now the file can be read, so its old contents are copied aside before it is replaced. The
    // second save must add no further copy, which is why only two names are found.
    ASSERT_TRUE(settings.store_settings({.edge = "left"}));
    ASSERT_TRUE(settings.store_settings({.edge = "right"}));

    const std::vector<std::string> names = folder.names();
    // A failed match has to stop the test here, since names[1] is read next.
    ASSERT_THAT(names, ElementsAre("settings.json", StartsWith("settings.json.unread-")));
    EXPECT_EQ(folder.read(names[1]), R"({"theme":"dark"})");
    EXPECT_THAT(log.lines(), ElementsAre(StartsWith("can't read "), HasSubstr("was never loaded — kept as ")));
}

TEST_F(StoresTest, CopiesAreReusedWhenEqualAndNeverReplaceOneAnother) {
    const Path file = folder / "a.json";
    const Path first = keep_copy(file, "corrupt", "one").value();
    const Path second = keep_copy(file, "corrupt", "two").value();

    // Asked again after another copy was made, the same contents must lead back to the first file,
    // leaving two files for three calls.
    EXPECT_EQ(keep_copy(file, "corrupt", "one"), first);
    EXPECT_EQ(folder.read(first.name()), "one");
    EXPECT_EQ(folder.read(second.name()), "two");
    EXPECT_THAT(folder.names(), SizeIs(2));
}

TEST_F(StoresTest, APackagedCopyKeepsTheStoredAutostart) {
    SettingsFile packaged(folder / "settings.json", true, log);
    // A packaged copy does not write its own autostart: the save succeeds, yet the value reads
    // back as false.
    ASSERT_TRUE(packaged.store_settings({.autostart = true}));
    EXPECT_FALSE(packaged.load().autostart);

    ASSERT_TRUE(settings.store_settings({.autostart = true}));
    // The value given here is false by default, but the true stored by the unpackaged copy has to
    // stay in the file.
    ASSERT_TRUE(packaged.store_settings({.edge = "left"}));
    EXPECT_EQ(packaged.load(), (Settings{.edge = "left", .autostart = true}));
}

TEST_F(StoresTest, TheLogStartsAfreshOncePastItsLimit) {
    FileLog file_log(folder.path());
    // Exactly 1,000,000 bytes is not yet past the limit, so the first line is appended. That line
    // takes the file over, and the second one replaces everything.
    folder.write("quillet.log", std::string(1'000'000, '.'));

    file_log.write_log("at the limit");
    EXPECT_THAT(folder.read("quillet.log"), testing::AllOf(StartsWith("..."), EndsWith(" at the limit\n")));
    file_log.write_log("past {}", "it");
    EXPECT_THAT(folder.read("quillet.log"), MatchesRegex(R"(\d\d\d\d-\d\d-\d\d \d\d:\d\d:\d\d past it\n)"));
}

TEST_F(StoresTest, AFullLogIsStartedAfreshOnceHoweverManyWriteAtATime) {
    FileLog file_log(folder.path());
    // One byte past the limit, so the first writer to get there starts the file afresh. If a
    // second one did so too, lines already written would be lost.
    folder.write("quillet.log", std::string(1'000'001, '.'));

    constexpr int kWriters = 16;
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([&file_log, writer] { file_log.write_log("writer {}", writer); });
    // Clearing the list joins the threads, so all the lines are written before the file is read.
    writers.clear();

    // Each line ends with a newline, so splitting gives one empty piece after the last of the 16.
    EXPECT_THAT(split(folder.read("quillet.log"), '\n'), SizeIs(kWriters + 1));
}

}  // namespace
}  // namespace quillet
