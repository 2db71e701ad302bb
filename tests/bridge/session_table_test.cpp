/*
 * Gives session_chain a made-up process table, with the parents either reported by the client or
 * walked up from its own id, then fills a SessionTable until its oldest session drops out.
 */
#include "app/bridge/session_table.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet::bridge {
namespace {

TEST(SessionChain, EndsBelowWindowsOwnProcesses) {
    ProcessTable processes{
        {1, {2, "quillet-hook.exe"}}, {2, {3, "node.exe"}}, {3, {4, "terminal.exe"}}, {4, {5, "Explorer.EXE"}},
        {5, {0, "above.exe"}},        {6, {7, "ring.exe"}}, {7, {8, "ring.exe"}},     {8, {7, "ring.exe"}},
    };
    // Long enough that the walk from 100 is stopped by the limit of 16 and not by the end of the
    // chain.
    for (ProcessId id = 100; id < 130; ++id)
        processes[id] = {id + 1, "deep.exe"};
    const auto chain = [&](std::string_view parents, std::optional<ProcessId> client) {
        return session_chain({{"quillet_parents", *read_json(parents)}}, client, processes);
    };

    EXPECT_THAT(chain("[3, 99, 2, 4, 5]", 1), testing::ElementsAre(3, 2));
    EXPECT_THAT(chain("[99]", 1), testing::IsEmpty());
    // The 2 is the 16th entry and still counts, while the 3 behind it is past the limit.
    EXPECT_THAT(chain("[9,9,9,9, 9,9,9,9, 9,9,9,9, 9,9,9,2, 3]", 1), testing::ElementsAre(2));
    // None of these is a process id, so the walk up from client 1 takes over; 4294967301 is 2^32 +
    // 5 and would turn into 5 if it were cut to 32 bits.
    EXPECT_THAT(chain(R"(["5", -5, 5.5, 4294967301])", 1), testing::ElementsAre(2, 3));
    EXPECT_THAT(chain("null", 6), testing::ElementsAre(7, 8));
    EXPECT_THAT(chain("null", 100), testing::SizeIs(16));
    EXPECT_THAT(chain("null", std::nullopt), testing::IsEmpty());
}

TEST(SessionTable, KeepsTheLatestSessionsWithSoundIds) {
    SessionTable table;
    for (const std::string& unfit : std::vector<std::string>{"", "a.b", "a b", "é", std::string(129, 'a')})
        EXPECT_FALSE(table.is_new(unfit)) << unfit;

    table.remember("without_window", std::nullopt);
    EXPECT_FALSE(table.is_new("without_window"));
    for (ProcessId id = 1; id <= 64; ++id) {
        table.remember(fmt::format("s-{}", id), 0);
        // Remembering s-1 again has to replace its 0 without taking a second place: 64 sessions
        // fit, so the 64 new ones push out only without_window.
        table.remember(fmt::format("s-{}", id), id);
    }
    EXPECT_TRUE(table.is_new("without_window"));
    EXPECT_EQ(table.window_process("s-1"), 1U);
}

}  // namespace
}  // namespace quillet::bridge
