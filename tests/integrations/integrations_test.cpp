/*
 * Calls the integration commands through a fake page and checks the files they leave in a
 * temporary home folder. An apply must carry the fingerprint that a preview gave for the same
 * arguments, so `apply` calls the preview first through `previewed`. What comes back, the files,
 * the log and the events are then compared with what the user should see. The last test also calls
 * `disconnect_all` directly, past the page.
 */
#include "app/integrations/integrations.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/integrations/disconnect.hpp"
#include "app/integrations/saved_status_line.hpp"
#include "app/platform/files.hpp"
#include "base/text.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::integrations {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr std::string_view kSettings = R"(.claude\settings.json)";
constexpr std::string_view kSaved = R"(.quillet\statusline-previous.json)";
// A second place where a saved line may lie; removing the status line has to clear it too.
constexpr std::string_view kFormerSaved = R"(local\Quillet\statusline-previous.json)";
// Written exactly as `write_json` writes it, with another key after the status line, so a plain
// text comparison also proves that the order of the keys survived.
constexpr std::string_view kUsersLine = R"({"statusLine":{"padding":2,"command":"mine"},"z":1})";

class IntegrationsTest : public testing::Test {
protected:
    // The body runs once every member below is built, so the registered commands can refer to
    // them.
    IntegrationsTest() { integrations.register_commands(page.commands); }

    /// The arguments for applying what a preview has just shown.
    Json previewed(const std::string& family, bool install, const char* agent = "") {
        Json args{{"agent", agent}, {"install", install}};
        // The fingerprint joins the very arguments that were previewed, so agent and direction
        // cannot differ between the two calls.
        args["fingerprint"] = page.call(family + "_preview", args).at("fingerprint");
        return args;
    }

    Json apply(const std::string& family, bool install, const char* agent = "") {
        return page.call(family + "_apply", previewed(family, install, agent));
    }

    // Parsing and writing again removes the layout but keeps the order of the keys.
    std::string compact(std::string_view name) const { return write_json(read_json(home.read(name)).value()); }

    test::TempFolder home;
    Folders folders = home.folders();
    Translator english;
    test::FakePage page;
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    Integrations integrations{folders, english, page.settings, page.log};
};

TEST_F(IntegrationsTest, TheSettingsMirrorOnlyAnApplyThatSucceeded) {
    // A made-up fingerprint is refused, and a refused apply must not announce changed settings.
    EXPECT_NE(page.error_of("hooks_apply", {{"install", true}, {"fingerprint", "0"}}), "");
    EXPECT_THAT(page.events.payloads("settings-changed"), IsEmpty());

    // There is no settings file yet, so no backup is named. The status line then changes the file
    // the hooks have just written, and its apply answers with the path of a backup.
    EXPECT_EQ(apply("hooks", true), "");
    EXPECT_TRUE(page.settings.get().hooks_installed);
    EXPECT_FALSE(page.settings.get().plan_relay_installed);
    EXPECT_THAT(apply("status_line", true).get<std::string>(), StartsWith((home / kSettings).text() + ".bak-"));
    EXPECT_EQ(page.events.wait_for("settings-changed", 2).at("planRelayInstalled"), true);
    // The user had no status line of their own, so nothing was put aside.
    EXPECT_FALSE(exists(home / kSaved));

    // Set long after the commands were registered: the status must ask for the error when it is
    // called.
    integrations.neighbours().relay_error = [] { return "taken"; };
    const Json expected{{"installed", true},
                        {"planRelayInstalled", true},
                        {"settingsPath", (home / kSettings).text()},
                        {"hookPath", folders.hook_exe_path().text()},
                        {"hookReady", false},
                        {"relayError", "taken"},
                        {"outdated", false},
                        {"planRelayOutdated", false}};
    EXPECT_EQ(page.call("hooks_status"), expected);

    const Json flags = page.call("agent_hooks_status");
    // `agent_cursor` is expected to be true although nothing was applied for that agent here.
    EXPECT_EQ(Json({flags.at("integration_claude"), flags.at("agent_cursor"), flags.at("agent_amp")}),
              Json({true, true, false}));
}

TEST_F(IntegrationsTest, HermesTakesTwoFilesAndLeavesItsBackups) {
    // Names of agents are matched with their case: "codex" is known, "Codex" is not.
    EXPECT_EQ(page.error_of("agent_hooks_preview", {{"agent", "Codex"}, {"install", true}}),
              R"(Unknown agent "Codex".)");
    apply("agent_hooks", true, "hermes");
    EXPECT_THAT(home.names(R"(.hermes\plugins\quillet)"), ElementsAre("__init__.py", "plugin.yaml"));
    // Relies on hermes being the last agent in the list.
    EXPECT_EQ(page.call("agent_hooks_list").back().at("installed"), true);

    apply("agent_hooks", false, "hermes");
    EXPECT_THAT(home.names(R"(.hermes\plugins\quillet)"),
                ElementsAre(StartsWith("__init__.py.bak-"), StartsWith("plugin.yaml.bak-")));
    // The refused preview and the previews inside `apply` leave no line of their own.
    EXPECT_THAT(page.log.lines(), ElementsAre("agent hooks installed for hermes", "agent hooks removed for hermes"));
    EXPECT_THAT(page.events.payloads("settings-changed"), IsEmpty());
}

TEST_F(IntegrationsTest, APreviewShowsTheLinesOfTheFileAsItIs) {
    struct Case {
        std::optional<std::string_view> settings;
        std::string_view starts;  ///< The first lines of the diff.
        std::string_view ends;    ///< Its last line.
    };
    // A missing file and an empty one give the same diff. A byte order mark is not shown, but the
    // blank after it counts as a removed line. One-line JSON is laid out before it is compared, so
    // `"a": 1` changes only by gaining a comma.
    const Case cases[] = {
        {std::nullopt, "+ {\n+   \"hooks\": {\n", "+ }\n"},
        {"", "+ {\n+   \"hooks\": {\n", "+ }\n"},
        {"\xEF\xBB\xBF \n", "-  \n+ {\n+   \"hooks\": {\n", "+ }\n"},
        {R"({"a":1})", "  {\n-   \"a\": 1\n+   \"a\": 1,\n+   \"hooks\": {\n", "  }\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.settings.value_or("none"));
        // The cases share one folder, so the case without a file has to come first.
        if (test.settings) home.write(kSettings, *test.settings);
        const auto diff = page.call("hooks_preview", {{"install", true}}).at("diff").get<std::string>();
        EXPECT_THAT(diff, StartsWith(test.starts));
        EXPECT_THAT(diff, EndsWith(std::string("\n+     ]\n+   }\n").append(test.ends)));
    }
}

TEST_F(IntegrationsTest, APluginsPreviewShowsEachOfItsLinesOnce) {
    // Builds the expected diff from the installed file itself, so the test need not change with
    // the plugin's text.
    const auto removed = [&](std::string_view name) {
        const std::string text = home.read(name);
        std::string lines;
        for (const std::string_view line : split_lines(text))
            lines.append("- ").append(line) += '\n';
        return lines;
    };
    const auto diff = [&](const char* agent, bool install) {
        return page.call("agent_hooks_preview", {{"agent", agent}, {"install", install}}).at("diff").get<std::string>();
    };
    const std::string_view opencode = R"(.config\opencode\plugins\quillet.js)";
    apply("agent_hooks", true, "opencode");
    EXPECT_EQ(diff("opencode", true), "No change.");
    EXPECT_EQ(diff("opencode", false), "The file is removed.\n" + removed(opencode));

    apply("agent_hooks", true, "hermes");
    const std::string_view hermes[] = {R"(.hermes\plugins\quillet\__init__.py)",
                                       R"(.hermes\plugins\quillet\plugin.yaml)"};
    // With two files each part gets a heading with its path; the single file above has none.
    EXPECT_EQ(diff("hermes", false),
              fmt::format("── {}\nThe file is removed.\n{}\n── {}\nThe file is removed.\n{}", (home / hermes[0]).text(),
                          removed(hermes[0]), (home / hermes[1]).text(), removed(hermes[1])));
}

TEST_F(IntegrationsTest, TheUsersStatusLineComesBack) {
    home.write(kSettings, kUsersLine);
    home.write(kFormerSaved, "{}");
    // The second round installs over our own status line, which must not replace the user's as the
    // saved one.
    for (int round = 0; round < 2; ++round) {
        apply("status_line", true);
        EXPECT_EQ(compact(kSaved), R"({"padding":2,"command":"mine"})");
        EXPECT_THAT(compact(kSettings), HasSubstr(R"(quillet-hook.exe\" --statusline","type":"command"},"z":1})"));
    }
    apply("status_line", false);
    EXPECT_EQ(compact(kSettings), kUsersLine);
    EXPECT_FALSE(exists(home / kSaved) || exists(home / kFormerSaved));
}

TEST_F(IntegrationsTest, AFailedApplyLeavesTheSavedStatusLineAsItWas) {
    home.write(kSettings, kUsersLine);
    home.write(kSaved, R"("earlier")");
    EXPECT_THAT(page.error_of("status_line_apply", {{"install", true}, {"fingerprint", "none"}}), HasSubstr("changed"));
    EXPECT_EQ(home.read(kSaved), R"("earlier")");
    {
        const UniqueHandle lock = home.lock(kSaved);
        // The preview still works while the saved file is locked; the apply stops because it
        // cannot save the user's line.
        EXPECT_THAT(page.error_of("status_line_apply", previewed("status_line", true)), StartsWith("Could not save"));
    }
    // A folder standing where the temporary file belongs makes the write of the settings fail, and
    // the saved line must still read as before.
    ASSERT_TRUE(create_folders(temporary_path_for(home / kSettings)));
    EXPECT_THAT(page.error_of("status_line_apply", previewed("status_line", true)), StartsWith("Write to "));
    EXPECT_EQ(home.read(kSaved), R"("earlier")");
    EXPECT_EQ(home.read(kSettings), kUsersLine);
}

TEST_F(IntegrationsTest, ASavedStatusLineThatWasNotPutBackIsKept) {
    apply("status_line", true);
    // The trailing comma makes this invalid JSON, so it cannot be put back and must not be deleted
    // either.
    home.write(kSaved, R"({"command": "mine",})");
    apply("status_line", false);
    EXPECT_EQ(home.read(kSettings), "{}\n");
    EXPECT_TRUE(exists(home / kSaved));

    // A virus scanner holds it just while it is wanted.
    home.write(kSaved, R"({"command": "mine"})");
    UniqueHandle lock = home.lock(kSaved);
    const SavedStatusLine saved = read_previous_statusline(folders);
    // With the lock gone the file could be deleted; it stays because the reading made under the
    // lock had failed.
    lock.reset();
    remove_previous_statusline(saved);
    EXPECT_TRUE(exists(home / kSaved));
}

TEST_F(IntegrationsTest, DisconnectingGoesOnAndOwnsUpToWhatMayBeLeft) {
    test::RecordingLog log;
    home.write(R"(.gemini\settings.json)", "// Not JSON, and nothing of ours.");
    EXPECT_TRUE(disconnect_all(folders, english, log));
    // Disconnecting where nothing is connected creates no files or folders.
    EXPECT_THAT(home.names(), ElementsAre(".gemini"));

    for (const char* agent : {"codex", "muse", "amp"})
        apply("agent_hooks", true, agent);
    // The added comma breaks the JSON after our hooks went in, so they can no longer be taken out.
    home.write(R"(.codex\hooks.json)", home.read(R"(.codex\hooks.json)") + ",");
    home.write(kSettings, "{");
    const UniqueHandle lock = home.lock(R"(.config\muse\settings.json)");
    EXPECT_FALSE(disconnect_all(folders, english, log));
    // Three failures do not keep amp from being disconnected. The first call wrote no lines to
    // this log, and Gemini is not mentioned.
    EXPECT_THAT(log.lines(),
                ElementsAre(StartsWith("still connected: claude: "), StartsWith("still connected: codex: "),
                            StartsWith("still connected: muse: Can't read"), "disconnected: amp"));
}

}  // namespace
}  // namespace quillet::integrations
