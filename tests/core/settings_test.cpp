/*
 * Checks how settings become JSON and come back, what a damaged file costs, how changes are
 * shared, and which folders the environment leads to. Reading from the file is lenient, key by
 * key, and logs what it drops, while settings_from_json takes all or nothing. The shared settings
 * are given a store that always fails, to show that a change does not depend on being saved.
 */
#include "app/core/settings.hpp"

#include <gmock/gmock.h>

#include "app/core/folders.hpp"
#include "app/core/shared_settings.hpp"
#include "tests/support/recording.hpp"

namespace quillet {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Settings, WritesEveryKeyInOrderAndReadsItBack) {
    Settings settings;
    // Put in as search and then approve, they are written as approve and then search: shortcuts
    // come out sorted by name, while the other keys keep a fixed order.
    settings.shortcuts = {{"search", {"Alt+Space"}}, {"approve", {"", false}}};
    const std::string text = write_json(Json(settings));
    EXPECT_EQ(text,
              R"({"language":"","theme":"system","colour":"#14213d","accent":"","size":"default","edge":"top",)"
              R"("spot":0.5,"hideFullscreen":true,"atRest":["time"],"search":"","notices":false,"mascot":true,)"
              R"("clipboard":false,"screen":"primary","autostart":false,"phoneWhen":"away","updates":true,)"
              R"("hooksInstalled":false,"planRelayInstalled":false,"shortcuts":{"approve":{"keys":"","enabled":false},)"
              R"("search":{"keys":"Alt+Space","enabled":true}},"agyApprovalsEnabled":false})");

    test::RecordingLog log;
    // The three bytes in front are a UTF-8 byte order mark, which must not make the file
    // unreadable.
    EXPECT_EQ(read_settings("\xEF\xBB\xBF" + text, log), settings);
}

TEST(Settings, BlankIsTheDefaultsAndAnythingButAnObjectIsUnusable) {
    test::RecordingLog log;
    // The last of these is no blank but an object with an unknown key, which is passed over
    // without a line in the log.
    for (const char* blank : {"", " \r\n\t", "\xEF\xBB\xBF", R"({"zoom":2})"}) {
        EXPECT_EQ(read_settings(blank, log), Settings{}) << blank;
    }
    // These give no settings at all rather than the defaults. The log stays empty, so only the
    // result tells the caller.
    for (const char* unusable : {"[]", "42", "[1,2", "{} x"})
        EXPECT_FALSE(read_settings(unusable, log)) << unusable;
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST(Settings, AWrongKeyCostsOnlyItselfInTheFileButFailsFromThePage) {
    // A list or map stands or falls as a whole: the number 4 costs all of atRest, and the word yes
    // costs the good deny shortcut as well. Only edge and spot survive.
    const std::string text = R"({"size":3,"edge":"left","colour":null,"spot":1,"atRest":["cpu",4],
                                 "shortcuts":{"deny":{"keys":"F1"},"search":{"enabled":"yes"}}})";
    test::RecordingLog log;
    EXPECT_EQ(read_settings(text, log), (Settings{.edge = "left", .spot = 1}));

    const auto line = [](std::string key) {
        return "settings.json: " + key + " is not usable — its default is used instead";
    };
    // Lines follow the order of the text, so size comes before colour although the settings are
    // written the other way round.
    EXPECT_THAT(log.lines(), ElementsAre(line("size"), line("colour"), line("atRest"), line("shortcuts")));
    EXPECT_FALSE(settings_from_json(*read_json(text)));
}

TEST(SharedSettings, AChangeHoldsAndIsToldEvenWhenItCannotBeStored) {
    test::RecordingLog log;
    test::RecordingEvents events;
    SharedSettings shared(
        {}, [](const Settings&) -> Result<void> { return fail("disk full"); }, events, log);

    shared.change([](Settings& settings) { settings.theme = "dark"; });
    // Autostart is off already, so this changes nothing and tells nobody.
    shared.follow([](Settings& settings) { settings.autostart = false; });
    shared.follow([](Settings& settings) { settings.autostart = true; });

    // The second event still carries the dark theme, which shows that the change was kept in
    // memory though storing it failed. Of the three calls, only one leaves a failure in the log.
    EXPECT_THAT(events.payloads("settings-changed"),
                ElementsAre(Json(Settings{.theme = "dark"}), Json(Settings{.theme = "dark", .autostart = true})));
    EXPECT_THAT(log.lines(), ElementsAre("could not save settings: disk full"));
}

TEST(Folders, UnsetAndEmptyVariablesDiffer) {
    // An empty LOCALAPPDATA is used as it stands and leaves a path of just Quillet, whereas
    // config_dir falls back to the current folder. An empty CLAUDE_CONFIG_DIR is passed over
    // instead, in favour of .claude in the user's folder.
    const std::map<std::string_view, std::string> variables{{"LOCALAPPDATA", ""},
                                                            {"USERPROFILE", R"(C:\Users\ann)"},
                                                            {"CLAUDE_CONFIG_DIR", ""},
                                                            {"CODEX_HOME", R"(D:\cx)"}};
    const Folders folders([&](std::string_view name) {
        return variables.contains(name) ? std::optional(variables.at(name)) : std::nullopt;
    });
    EXPECT_EQ(folders.config_dir().text(), R"(.\Quillet)");
    EXPECT_EQ(folders.local_data_dir().text(), "Quillet");
    EXPECT_EQ(folders.claude_settings_path().text(), R"(C:\Users\ann\.claude\settings.json)");
    EXPECT_EQ(folders.codex_dir().text(), R"(D:\cx)");
}

}  // namespace
}  // namespace quillet
