/*
 * Checks what the hook helper does for the status line: which parts of the agent's JSON go into
 * the message, where the former command is looked up and read, and which bash.exe is picked. The
 * lookups take the environment and an existence check as arguments, so the tests describe a disk
 * as a set of path strings and need no real files.
 */
#include "hook/statusline.hpp"

#include "tests/hook/environment.hpp"

namespace quillet::hook {
namespace {

// The predicate owns its own set, so a later change to the caller's set doesn't reach it; call
// this again for each state of the disk.
PathExists among(std::set<std::string> files) {
    return [files = std::move(files)](const Path& path) { return files.contains(path.text()); };
}

TEST(Statusline, OnlyTheRateLimitsAndTheSessionAreSent) {
    EXPECT_EQ(statusline_message(R"({"session_id":7,"model":"m","rate_limits":{}})"),
              "{\"hook_event_name\":\"StatusLine\",\"rate_limits\":{},\"session_id\":7}\n");
    // A string keeps 2'000 characters: the 2'001st x gives way to an ellipsis. The missing
    // session_id is sent as null, while missing rate_limits, below, mean no message.
    const std::string fits(2'000, 'x');
    EXPECT_EQ(statusline_message(R"({"rate_limits":{"a":")" + fits + R"(x"}})"),
              R"({"hook_event_name":"StatusLine","rate_limits":{"a":")" + fits + "…\"},\"session_id\":null}\n");
    for (const char* input : {"", "[]", R"({"session_id":"s"})", R"({"rate_limits":[]})"}) {
        EXPECT_FALSE(statusline_message(input)) << input;
    }
}

TEST(Statusline, TheFormerCommandIsFoundAndKeptAsStored) {
    const Path helper(R"(C:\me\bin\quillet-hook.exe)");
    const std::string above = R"(C:\me\statusline-previous.json)";
    const std::string beside = R"(C:\me\bin\statusline-previous.json)";
    // The file in the parent of the helper's folder wins over the one beside the helper. With
    // neither present a path still comes back, so a result doesn't prove that the file exists.
    EXPECT_EQ(previous_statusline_file(helper, among({above, beside})).text(), above);
    EXPECT_EQ(previous_statusline_file(helper, among({})).text(), beside);

    EXPECT_EQ(previous_command(R"({"type":"command","command":" date "})"), " date ");
    for (const char* text : {"", "date", R"({"command":"   "})", R"({"command":["date"]})"}) {
        EXPECT_FALSE(previous_command(text)) << text;
    }
}

TEST(Statusline, TheFirstBashThatExistsIsUsed) {
    // The quoted PATH entry contains a semicolon and must stay one entry. The empty ProgramW6432
    // must be skipped, or it would yield the relative path Git\bin\bash.exe.
    Variables variables{
        {"PATH", R"(;.;tools;C:\Windows\System32;C:\a\WindowsApps;C:\msys\bin;"D:\G;t\mingw64\bin\";E:\Git\cmd)"},
        {"ProgramW6432", ""},
        {"ProgramFiles", R"(C:\PF)"},
        {"ProgramFiles(x86)", R"(C:\PF86)"},
        {"LOCALAPPDATA", R"(C:\local)"},
    };
    const std::string in_order[] = {
        R"(D:\G;t\mingw64\bin\bash.exe)", R"(D:\G;t\bin\bash.exe)",      R"(E:\Git\bin\bash.exe)",
        R"(C:\PF\Git\bin\bash.exe)",      R"(C:\PF86\Git\bin\bash.exe)", R"(C:\local\Programs\Git\bin\bash.exe)",
        R"(C:\msys\bin\bash.exe)",
    };
    std::set<std::string> files{R"(D:\G;t\mingw64\bin\git.exe)", R"(E:\Git\cmd\git.exe)",
                                // None of these may ever be run.
                                "bash.exe", R"(.\bash.exe)", R"(tools\bash.exe)", R"(Git\bin\bash.exe)",
                                R"(C:\Windows\System32\bash.exe)", R"(C:\a\WindowsApps\bash.exe)"};
    files.insert(std::begin(in_order), std::end(in_order));

    // Each round erases the winner, so the next candidate has to turn up. C:\msys\bin precedes
    // both git folders in PATH yet comes last, because a bash next to git or in a program folder
    // is preferred.
    for (const std::string& bash : in_order) {
        EXPECT_EQ(find_bash(environment_of(variables), among(files)), Path(bash));
        files.erase(bash);
    }
    EXPECT_EQ(find_bash(environment_of(variables), among(files)), std::nullopt);

    files.insert(in_order[0]);
    variables["CLAUDE_CODE_GIT_BASH_PATH"] = R"(C:\missing.exe)";
    // The variable beats the bash that does exist, and its path is returned although the file
    // isn't in the set.
    EXPECT_EQ(find_bash(environment_of(variables), among(files)), Path(R"(C:\missing.exe)"));
}

}  // namespace
}  // namespace quillet::hook
