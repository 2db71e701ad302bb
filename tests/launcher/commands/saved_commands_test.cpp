/*
 * Tests the saved commands through the page's commands, with their JSON file in a temporary folder
 * and a clock that moves only by hand. Several tests write the file before the first call, since
 * that call is what reads it. The rest covers which commands and folders are accepted, what
 * happens when the file is locked or damaged, and how a project's folder is found.
 */
#include "app/launcher/commands/saved_commands.hpp"

#include <gmock/gmock.h>

#include "base/text.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::launcher {
namespace {

constexpr std::string_view kFile = R"(roaming\Quillet\commands.json)";

class SavedCommandsTest : public testing::Test {
protected:
    SavedCommandsTest() { commands.register_commands(page.commands); }

    // Uses the temporary folder, which exists, so a refusal is about the command.
    bool add(const std::string& command) { return add(command, temp.path().text()); }
    bool add(const std::string& command, const std::string& folder) {
        return page.call("command_add", {{"command", command}, {"folder", folder}}).get<bool>();
    }

    std::string listed() {
        std::vector<std::string> lines;
        for (const Json& saved : page.call("commands_list"))
            lines.emplace_back(text_at(saved, "command"));
        return join(lines, "|");
    }

    test::TempFolder temp;
    test::FakePage page;
    ManualClock clock;
    SavedCommands commands{temp.folders(), clock, page.log};
};

TEST_F(SavedCommandsTest, KeepsOneTrimmedLineForAFolderOnce) {
    // Nothing but blanks, a tab inside the line, and one character more than the 400 allowed.
    for (const std::string& refused : {std::string(" \t"), std::string("a\tb"), std::string(401, 'a')})
        EXPECT_FALSE(add(refused)) << refused;
    EXPECT_FALSE(add("make", (temp / "missing").text()));
    EXPECT_TRUE(add(" make\n"));
    // The same folder in capitals is the same folder: the answer is true, but no second entry
    // appears.
    EXPECT_TRUE(add("make", ascii_upper(temp.path().text())));
    EXPECT_TRUE(add("test"));
    EXPECT_EQ(listed(), "make|test");

    // The clock has not moved between the two commands, yet their ids must differ: the first ends
    // in 000, the second in 100.
    page.call("command_remove", {{"id", "1767225600000000000"}});
    const Json kept{{"id", "1767225600000000100"}, {"command", "test"}, {"folder", temp.path().text()}};
    EXPECT_EQ(temp.read(kFile), write_pretty_json(Json::array({kept})));
    // Each "ş" takes two bytes in UTF-8, so this line has 800 bytes: the limit counts characters.
    EXPECT_TRUE(add(replace_all(std::string(400, 'a'), "a", "ş")));
}

TEST_F(SavedCommandsTest, NothingRunsWhereAShellCannotStart) {
    // cmd.exe would run the command in the Windows folder instead.
    const std::string prefixed = R"(\\?\)" + temp.path().text();
    // Written straight to the file, since `add` would refuse this folder.
    temp.write(kFile, write_json(Json::array({Json::array({"1", "make", prefixed})})));
    // The file already holds this very pair, and a repeat is otherwise answered with true, so the
    // refusal comes from the folder.
    ASSERT_FALSE(add("make", prefixed));
    EXPECT_FALSE(page.call("command_run", {{"id", "1"}}).get<bool>());
}

TEST_F(SavedCommandsTest, AFullListTakesNothingNew) {
    Json full = Json::array();
    for (int i = 0; i < 24; ++i)
        full.push_back(Json::array({"1", std::to_string(i), temp.path().text()}));
    // Entries may also be arrays of id, command and folder. These 24 fill the list.
    temp.write(kFile, write_json(full));
    // Already in the list, so it needs no room.
    EXPECT_TRUE(add("23"));
    EXPECT_FALSE(add("24"));
    // All the entries share this id, so all of them go.
    page.call("command_remove", {{"id", "1"}});
    EXPECT_EQ(temp.read(kFile), "[]");
}

TEST_F(SavedCommandsTest, ALockedFileLosesNothingAndAFailedSaveIsUndone) {
    temp.write(kFile, R"([{"folder":"C:\\","command":"old","id":"1","more":2}])");
    {
        const UniqueHandle lock = temp.lock(kFile);
        // The first reading fails here. It must not pass for an empty list, or a later save would
        // overwrite the user's commands.
        EXPECT_EQ(listed(), "");
        EXPECT_FALSE(add("new"));
        page.call("command_remove", {{"id", "1"}});
    }
    EXPECT_EQ(listed(), "old");

    // This time the list has been read and the saving fails, so the new command has to leave the
    // list again.
    const UniqueHandle lock = temp.lock(kFile);
    EXPECT_FALSE(add("new"));
    EXPECT_EQ(listed(), "old");
    page.log.wait_for("commands: not saved: ");
}

TEST_F(SavedCommandsTest, ADamagedFileIsKeptAside) {
    // One bad entry makes the whole file count as damaged, so "old" is not listed either.
    temp.write(kFile, R"([{"id":"1","command":"old","folder":"C:\\"},{"id":2}])");
    EXPECT_TRUE(add("new"));
    EXPECT_EQ(listed(), "new");
    EXPECT_THAT(temp.names(R"(roaming\Quillet)"), testing::Contains(testing::HasSubstr("commands.json.corrupt")));
}

TEST_F(SavedCommandsTest, TheProjectIsTheNearestMarkedFolderBelowTheProfile) {
    // A mark in the profile itself must not turn everything below it into one project.
    temp.write(".git", "");
    temp.write(R"(shop\go.mod)", "");
    const auto project_of = [&](const std::string& folder) {
        return page.call("project_folder", {{"folder", folder}}).get<std::string>();
    };
    // The mark is found seven levels up but not eight, and the folders asked about need not exist.
    EXPECT_EQ(project_of((temp / R"(shop\1\2\3\4\5\6\7)").text()), (temp / "shop").text());
    for (const std::string& own : {(temp / R"(shop\1\2\3\4\5\6\7\8)").text(), (temp / "notes").text(),
                                   ascii_lower((temp / "notes").text()), std::string(R"(C:\)"), std::string()})
        EXPECT_EQ(project_of(own), own);
}

}  // namespace
}  // namespace quillet::launcher
