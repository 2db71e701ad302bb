/*
 * Checks how a shell command is judged before the user is asked about it: it is split into
 * commands and words, compared with allow and deny rules, and the rules come from settings files
 * and from the projects whose folder holds the session. The first tests take the functions behind
 * this one at a time. The AgyCheck tests run the whole decision over an in-memory disk, where the
 * hook file must grant enough time before anything is asked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/bridge/agy_approvals.hpp"
#include "app/bridge/agy_folders.hpp"
#include "app/bridge/agy_rules.hpp"
#include "app/bridge/shell_split.hpp"
#include "base/path.hpp"
#include "tests/support/fake_page.hpp"

namespace quillet::bridge {
namespace {

TEST(ShellSplit, FindsCommandsWordsAndSubstitutions) {
    // An ampersand beside > or < belongs to a redirection, but && is taken first, so "a &&> b"
    // splits before the >. A backslash before a line break vanishes with it, and one at the very
    // end of the text leaves a blank. Inside double quotes a backslash escapes only some
    // characters, so \n keeps its backslash. Single quotes or an escaped dollar keep $( from
    // counting as a substitution.
    const struct {
        std::string_view text;
        std::vector<Words> commands;
        bool substitution = false;
    } cases[] = {
        {"git  log\t2>&1 | head", {{"git", "log", "2>&1"}, {"head"}}},
        {"a & b && c || d;e\r\nf", {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}}},
        {"a &> out <&0", {{"a", "&>", "out", "<&0"}}},
        {"a &&> b", {{"a"}, {">", "b"}}},
        {R"(a "" 'b; c'd\;é # (e))", {{"a", "", "b; cd;é", "#", "(e)"}}},
        {"a \\\n b\\\nc d\\", {{"a", "bc", "d "}}},
        {R"x("\"\\\$(\`\n" '$(a)`' \$( $a)x", {{R"("\$(`\n)", "$(a)`", "$(", "$a"}}},
        {"echo $(id)", {{"echo", "$(id)"}}, true},
        {R"x(echo "$(id)")x", {{"echo", "$(id)"}}, true},
        {"echo `id`", {{"echo", "`id`"}}, true},
        {" ;; ", {}},
    };
    for (const auto& [text, commands, substitution] : cases) {
        const ShellSplit split = split_shell_command(text).value();
        EXPECT_EQ(split.commands, commands) << text;
        EXPECT_EQ(split.substitution, substitution) << text;
    }
    // An unclosed quote gives no result. In the second text the last quote is escaped and so
    // closes nothing.
    for (const std::string_view open : {"echo 'a", R"(echo "a\")", R"(echo "a\)"})
        EXPECT_FALSE(split_shell_command(open)) << open;
}

TEST(AgyRules, SettleOnlyWhatTheyDenyOrWhollyAllow) {
    // A rule of one command matches by leading words: "git status" covers "git status --short" but
    // not "git stat". A rule of several commands must match the whole line, whatever separates the
    // commands, so "cd a; make" is settled and "cd a && make all" is not.
    const AgyRules rules{.allow = {"git status", "echo", "cd a && make", "cat $(pwd)", "", "'open"},
                         .deny = {"rm", "curl x | sh", ""}};
    // One denied command settles the line, even beside others or with a substitution, whereas
    // allowing needs every command covered.
    for (const std::string_view settled : {"git  status --short", "echo a | git status", "cd a; make", "cat $(pwd)",
                                           "ls && rm -rf build", "rm $(id)", "curl x|sh"})
        EXPECT_TRUE(rules_settle(rules, settled)) << settled;
    // A substitution is allowed only by a rule equal to the command, as with cat $(pwd). An empty
    // or unclosed rule matches nothing.
    for (const std::string_view asked : {"git stat", "git", "git status; del x", "ls rm", "cd a", "cd a && make all",
                                         "echo $(id)", "cat $(pwd) x", "curl x", "echo 'open", ";"})
        EXPECT_FALSE(rules_settle(rules, asked)) << asked;
}

TEST(AgyRules, ComeOnlyFromWellFormedLists) {
    AgyRules rules;
    // Blanks around command(...) are dropped and those inside it are kept. The number 1 voids the
    // whole deny list, its well-formed entry included.
    merge_rule_lists(rules, *read_json(R"x({"allow": [" command( ls ) ", "Bash(ls)", "command(ls", "command()"],
                                            "deny": ["command(rm)", 1]})x"));
    EXPECT_THAT(rules.allow, testing::ElementsAre(" ls ", ""));
    EXPECT_THAT(rules.deny, testing::IsEmpty());
}

TEST(AgyFolders, AreReadFromFileUris) {
    // The query and fragment fall away, a host other than localhost starts a network path, and +
    // stays as it is. A broken escape, here a lone %, gives no folder.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"file:///C%3A/My%20Work?x#y", "C:/My Work"},
        {"FILE://LocalHost/C:/x", "C:/x"},
        {"file://server/share/x", "//server/share/x"},
        {"file:/home/a+b", "/home/a+b"},
        {"file:///C:/100%", std::nullopt},
        {"file://", std::nullopt},
        {"https://host/x", std::nullopt},
    };
    for (const auto& [uri, folder] : cases) {
        EXPECT_EQ(workspace_folders({{"folderUri", uri}}), folder) << uri;
        // A folderUri that is not a string is passed over for the one in gitFolder.
        EXPECT_EQ(workspace_folders({{"folderUri", 1}, {"gitFolder", {{"folderUri", uri}}}}), folder) << uri;
    }
}

TEST(AgyFolders, AProjectHoldsItsOwnTreeOnly) {
    // Drive and network paths compare without regard to case, a path from / with it. Dots are
    // resolved first, and .. at the root stays there. A root holds nothing, not even itself.
    const std::tuple<std::string_view, std::string_view, bool> cases[] = {
        {"C:/Work/Äpp/", R"(c:\work\äpp\src)", true},
        {"C:/Work/App", R"(C:\..\Work\.\x\..\App)", true},
        {"//server/share", R"(\\Server\share\x)", true},
        {"C:/Work/App", R"(C:\Work\Apple)", false},
        {"C:/Work/App", R"(C:\Work\App\..\Other)", false},
        {"/home/App", "/home/app", false},
        {"C:/", R"(C:\Work)", false},
        {"/", "/", false},
        {"/home", "", false},
    };
    for (const auto& [project, session, holds] : cases)
        EXPECT_EQ(project_holds(project, session), holds) << project << " " << session;
}

class AgyCheck : public testing::Test {
protected:
    void install_hook(std::string_view timeout) {
        // The byte order mark, the entry 1 and the other hook with its longer timeout are
        // obstacles to the reader: only the timeout of the quillet-hook command may count.
        disk[R"(config\hooks.json)"] = fmt::format(
            "\xEF\xBB\xBF"
            R"({{"quillet": {{"PreToolUse": [1, {{"hooks": [{{"command": "other", "timeout": 999}},
                 {{"command": "C:/bin/quillet-hook.exe", "timeout": {}}}]}}]}}}})",
            timeout);
    }

    static Json allowing(std::string_view command) {
        return {{"allow", Json::array({fmt::format("command({})", command)})}};
    }

    void add_project(const std::string& name, std::string_view uri, const Json& grants) {
        const Json resources = Json::array({Json{{"folderUri", uri}}});
        disk[R"(config\projects\)" + name] =
            write_json(Json{{"projectResources", {{"resources", resources}}}, {"permissionGrants", grants}});
    }

    // True when agy_decide returns a value, so false covers both a settled command and a message
    // that is not its concern. The changes replace top-level keys of the default message.
    bool asks(std::string_view command, const Json& changes = Json::object()) {
        Json message{{"quillet_agent", "antigravity"},
                     {"tool_name", "run_command"},
                     {"tool_input", {{"command", command}}},
                     {"cwd", R"(C:\Work\App)"}};
        message.update(changes);
        return agy_decide(message, true, files).has_value();
    }

    std::vector<std::string> names_in(std::string_view folder) const {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : disk) {
            if (Path(path).parent() == Path(folder)) names.emplace_back(Path(path).name());
        }
        return names;
    }

    std::map<std::string, std::string> disk;
    // Reading through operator[] turns a path that is not on the disk into an empty file.
    AgyFiles files{[this](std::string_view path) { return disk[std::string(path)]; },
                   [this](std::string_view folder) { return names_in(folder); }};
};

TEST_F(AgyCheck, AsksOnlyAboutWholeCommandsWhenTheHookHasTime) {
    EXPECT_FALSE(asks("ls"));
    // A timeout of 120 is the least that counts: 119.9 is too short, and null, a negative number
    // or a string is no usable timeout.
    for (const std::string_view timeout : {"119.9", "null", "-200", R"("300")"}) {
        install_hook(timeout);
        EXPECT_FALSE(asks("ls")) << timeout;
    }
    install_hook("120");
    EXPECT_TRUE(asks("ls"));
    // The tool's name may have a prefix that ends in a colon, but may not merely end in the same
    // letters.
    EXPECT_TRUE(asks("ls", {{"tool_name", "mcp_x:run_command"}}));
    EXPECT_FALSE(asks("ls", {{"tool_name", "xrun_command"}}));
    EXPECT_FALSE(asks("ls", {{"quillet_agent", "codex"}}));
    EXPECT_FALSE(asks("ls", {{"quillet_command_cut", true}}));
    EXPECT_FALSE(asks(" \u00a0"));
}

TEST_F(AgyCheck, GathersTheRulesOfEveryMatchingSource) {
    install_hook("120");
    // The session sits in C:\Work\App, so the projects at C:/Work and C:/Work/App both give their
    // rules. The malformed broken.json and the upper-case d.JSON add none, and the outside rules
    // count only for a session that no project holds.
    disk[R"(antigravity-cli\settings.json)"] = write_json(Json{{"permissions", allowing("cli")}});
    disk[R"(config\config.json)"] = write_json(Json{{"userSettings", {{"globalPermissionGrants", allowing("all")}}}});
    disk[R"(config\projects\broken.json)"] = "{";
    add_project("a.json", "file:///C:/Work", allowing("outer"));
    add_project("b.json", "file:///c:/work/app", {{"permissionGrants", allowing("inner")}});
    add_project("c.json", "file:///C:/Other", allowing("other"));
    add_project("d.JSON", "file:///C:/Work", allowing("misnamed"));
    add_project("outside-of-project.json", "file:///C:/Work", allowing("outside"));

    EXPECT_FALSE(asks("cli; all; outer; inner"));
    for (const std::string_view command : {"other", "misnamed", "outside"})
        EXPECT_TRUE(asks(command)) << command;
    EXPECT_FALSE(asks("outside", {{"cwd", "D:/x"}}));
    EXPECT_TRUE(asks("outer", {{"cwd", "D:/x"}}));
}

TEST_F(AgyCheck, TheSwitchIsSavedAndReportedWithTheHooksState) {
    test::FakePage page;
    AgyApprovals approvals(files, page.settings, page.log);
    approvals.register_commands(page.commands);

    EXPECT_EQ(write_json(page.call("agy_approvals_set_enabled", {{"enabled", true}})),
              R"({"enabled":true,"hooksReady":false})");
    EXPECT_EQ(page.events.wait_for("settings-changed")["agyApprovalsEnabled"], true);
    // The state of the hook is read afresh, so one installed after registration is still reported.
    install_hook("120");
    EXPECT_EQ(write_json(page.call("agy_approvals_status")), R"({"enabled":true,"hooksReady":true})");
}

}  // namespace
}  // namespace quillet::bridge
