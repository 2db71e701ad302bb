#include "app/launcher/servers/server_rules.hpp"

#include <gmock/gmock.h>

namespace quillet::launcher {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(ServerRules, KnowsRuntimesWhateverTheirVersion) {
    for (const char* name : {"Node.exe", "python3.12.exe", "go1.22.EXE", "beam.smp.exe", "deno"})
        EXPECT_TRUE(is_dev_runtime(name)) << name;
    for (const char* name : {"php-cgi.exe", "javaw.exe", "node.exe.exe", "cmd.exe", "12.exe", ""})
        EXPECT_FALSE(is_dev_runtime(name)) << name;
}

TEST(ServerRules, SystemFoldersAreWholeComponents) {
    const EnvLookup environment = [](std::string_view name) -> std::optional<std::string> {
        if (name == "SystemRoot") return R"(C:\Windows)";
        if (name == "ProgramFiles") return R"(D:\Apps\)";
        if (name == "ProgramData") return "";
        return std::nullopt;
    };
    for (const char* folder : {R"(c:\WINDOWS)", R"(C:\Windows\System32)", R"(D:\Apps)", R"(D:\apps\tool)"})
        EXPECT_TRUE(is_system_folder(folder, environment)) << folder;
    for (const char* folder : {R"(C:\WindowsProjects)", R"(C:\)", R"(\\server\share)"})
        EXPECT_FALSE(is_system_folder(folder, environment)) << folder;
}

TEST(ServerRules, DebuggerAndEphemeralPortsShowOnlyWhenThereIsNoOther) {
    const std::pair<std::vector<Port>, std::vector<Port>> cases[] = {
        {{3000, 9229}, {3000}},
        {{9228, 9250, 9251, 49151, 49152}, {9228, 9251, 49151}},
        {{50123, 50124}, {50123}},
        {{9230, 55000}, {9230}},
    };
    for (const auto& [ports, expected] : cases) {
        std::vector<Port> shown;
        for (const ServerEntry& row : server_rows(8, ports, 0, "", "", 0))
            shown.push_back(row.port);
        EXPECT_EQ(shown, expected);
    }
}

TEST(ServerRules, ADriveRootNamesItself) {
    const Json rows = server_rows(4242, std::vector<Port>{80}, 17, folder_text(R"(D:\)"), "node.exe", 5);
    EXPECT_EQ(
        write_json(rows),
        R"([{"id":"4242-17-80","port":80,"name":"D:\\","folder":"D:\\","program":"node","since":17,"memory":5}])");
}

TEST(ServerTree, TakesDevelopmentChildrenAndNoStrangers) {
    constexpr std::uint64_t kStart = 134'000'000'000'000'000;
    const ProcessTable table{
        {100, {108, "node.exe"}},     // Its parent's id has gone to its own child.
        {104, {108, "api.exe"}},      // Built by the project.
        {108, {100, "cmd.exe"}},      //
        {112, {100, "browser.exe"}},  //
        {116, {112, "node.exe"}},     // The browser's.
        {120, {108, "python.exe"}},   // Younger than the server, but older than the shell.
        {124, {100, "node.exe"}},     // May not be opened.
    };
    std::map<ProcessId, ProcessIdentity> identities{
        {100, {.start = kStart}},      {104, {.image = R"(C:\w\Target\Debug\api.exe)", .start = kStart + 20}},
        {108, {.start = kStart + 20}}, {112, {.start = kStart + 30}},
        {116, {.start = kStart + 40}}, {120, {.start = kStart + 10}},
    };
    const auto identify = [&](ProcessId id) { return identities[id]; };

    EXPECT_THAT(server_tree({.process = 100, .since = unix_ms(kStart)}, table, identify),
                ElementsAre(ProcessRun{100, kStart}, ProcessRun{108, kStart + 20}, ProcessRun{104, kStart + 20}));
    EXPECT_THAT(server_tree({.process = 100, .since = unix_ms(kStart) - 1}, table, identify), IsEmpty());
    EXPECT_THAT(server_tree({.process = 124, .since = 0}, table, identify), IsEmpty());
}

TEST(ServerStop, IsOverOnlyWhenAWholeTableLacksTheServersPort) {
    const struct {
        Listeners seen;
        bool released;
        int waited_ms;
    } cases[]{
        {{}, true, 0},
        {{.ports = {{8, {3001}}, {12, {3000}}}}, true, 0},
        {{.ports = {{8, {3000}}}}, false, 2000},
        {{.complete = false}, false, 2000},
    };
    for (const auto& each : cases) {
        std::chrono::milliseconds waited{};
        const auto look = [&] { return each.seen; };
        EXPECT_EQ(wait_for_release({.process = 8, .port = 3000}, look, [&](auto time) { waited += time; }),
                  each.released);
        EXPECT_EQ(waited.count(), each.waited_ms);
    }
}

}  // namespace
}  // namespace quillet::launcher
