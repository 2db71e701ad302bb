/*
 * Feeds argument lists to on_second_instance and compares the events it emits, with fresh
 * recorders for each case. A launch ends in a shortcut event, a tray event that opens the panel,
 * or nothing.
 */
#include "app/shell/second_launch.hpp"

#include <gmock/gmock.h>

#include "tests/support/recording.hpp"

namespace quillet::shell {
namespace {

TEST(SecondLaunch, MeansAShortcutNothingOrThePanel) {
    // An unknown or missing shortcut name falls back to opening the panel, unless --autostart is
    // present, which keeps it quiet. Names are case-sensitive, and a second --shortcut does not
    // make up for a bad first one.
    const struct {
        std::vector<std::string> arguments;
        std::vector<Json> shortcut;
        std::vector<Json> tray;
    } cases[] = {
        {{"quillet.exe"}, {}, {"open"}},
        {{"quillet.exe", "--shortcut", "search"}, {"search"}, {}},
        {{"quillet.exe", "--autostart", "--shortcut", "deny"}, {"deny"}, {}},
        {{"quillet.exe", "--autostart"}, {}, {}},
        {{"quillet.exe", "--shortcut"}, {}, {"open"}},
        {{"quillet.exe", "--shortcut", "Search", "--autostart"}, {}, {}},
        {{"quillet.exe", "--shortcut", "x", "--shortcut", "approve"}, {}, {"open"}},
    };
    for (const auto& [arguments, shortcut, tray] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        test::RecordingEvents events;
        on_second_instance(arguments, events);
        EXPECT_EQ(events.payloads("shortcut"), shortcut);
        EXPECT_EQ(events.payloads("tray"), tray);
    }
}

}  // namespace
}  // namespace quillet::shell
