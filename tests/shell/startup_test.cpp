/*
 * Covers two ways of starting with Windows: RunKeyStartup, which keeps a command in the registry's
 * Run key, and PackagedStartup, which asks the WinRT StartupTask. The first group calls it and
 * reads the registry back. The second plays JSON scenes on a Stage that answers in place of
 * Windows, then waits for events or log lines, as the answers arrive asynchronously.
 */
#include "app/shell/startup.hpp"

#include <gmock/gmock.h>

#include "app/platform/abi/startup_task.hpp"
#include "app/platform/registry.hpp"
#include "app/platform/winrt_async.hpp"
#include "tests/standins/winrt/stage.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::shell {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

const Settings kOff;
const Settings kOn{.autostart = true};
const RegistryValue kRun{HKEY_CURRENT_USER, R"(Software\Microsoft\Windows\CurrentVersion\Run)", "Quillet"};

class RunKeyTest : public testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingLog log;
    const Path program = folder.write(R"(Ann Lee\quillet.exe)", "");
    // The folder name contains a space, so the path needs its quotes to be read as one argument.
    const std::string ours = '"' + program.text() + "\" --autostart";
    RunKeyStartup startup{program, log};
};

TEST_F(RunKeyTest, FollowsTheSettingAndQuotesThePath) {
    const RegistryValue approval{
        HKEY_CURRENT_USER, R"(Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run)", "Quillet"};
    startup.settings_saved(kOff, kOn);
    EXPECT_EQ(read_registry_text(kRun), ours);

    // Starting with the setting off leaves an existing entry alone; it takes a saved change to
    // remove it.
    startup.start(kOff);
    EXPECT_EQ(read_registry_text(kRun), ours);

    startup.settings_saved(kOn, kOff);
    EXPECT_FALSE(read_registry_text(kRun));
    // Twelve bytes, a 2 and eleven zeros, which are still there after the Run entry is gone. The
    // zeros are built with a count because a literal would end at the first one.
    EXPECT_EQ(read_registry_bytes(approval), '\2' + std::string(11, '\0'));

    // An entry that is missing while the setting is on gets written again at start.
    startup.start(kOn);
    EXPECT_EQ(read_registry_text(kRun), ours);
}

TEST_F(RunKeyTest, AtStartTakesOverOnlyFromACopyThatIsGoneOrAsTheInstalledOne) {
    const auto after_start = [&](const std::string& command) {
        write_registry_text(kRun, command).value();
        startup.start(kOn);
        return read_registry_text(kRun).value();
    };
    const std::string other = folder.write(R"(other copy\Quillet.EXE)", "").text();
    // The same file in other letter case and without the argument; it counts as ours and is not
    // rewritten.
    const std::string same = '"' + (folder / R"(ANN LEE\QUILLET.EXE)").text() + '"';

    // Commands are kept while the program they name exists, even with a space in an unquoted path,
    // or a leading blank and a quote that is never closed.
    for (const std::string& kept : {same, other + " --autostart", " \"" + other})
        EXPECT_EQ(after_start(kept), kept);
    EXPECT_EQ(after_start(R"(C:\gone\quillet.exe --autostart)"), ours);
    // An uninstaller beside the program marks it as the installed copy, which takes over even from
    // a copy that still exists. It has to be written after the checks above, as it would change
    // their outcome.
    folder.write(R"(Ann Lee\uninstall.exe)", "");
    EXPECT_EQ(after_start(other), ours);
}

class StartupTaskTest : public testing::Test {
protected:
    test::Stage stage{"{}"};
    test::Recording<std::string> opened;
    test::FakePage page;
    PackagedStartup startup{page.settings, page.runtime,
                            [this](std::string_view address) { opened.add(std::string(address)); }, page.log};

    // Waits for the given settings-changed event, counted from 1, and tells whether it carries
    // autostart switched on.
    bool told_autostart(std::size_t nth) { return page.events.wait_for("settings-changed", nth)["autostart"] == true; }
};

TEST_F(StartupTaskTest, TheSettingFollowsWhatWindowsReports) {
    // The task reports state 4, which counts as on, so starting with the setting off turns it on.
    // RequestEnable answers after a delay, which makes the third event a real wait.
    stage.play(R"({"StartupTask": {"Get": {"State": 4, "RequestEnable": {"$delay": 30, "$value": 2}}}})");
    startup.start(kOff);
    EXPECT_TRUE(told_autostart(1));
    startup.settings_saved(kOn, kOff);
    EXPECT_FALSE(told_autostart(2));
    startup.settings_saved(kOff, kOn);
    EXPECT_TRUE(told_autostart(3));

    EXPECT_THAT(stage.calls("/StartupTask/Get"), testing::Each(Json::array({"QuilletStartup"})));
    EXPECT_THAT(stage.calls("/StartupTask/Get/Disable"), SizeIs(1));
    EXPECT_THAT(opened.all(), testing::IsEmpty());
}

TEST_F(StartupTaskTest, ATaskThatTheUserSwitchedOffOpensItsSettingsPage) {
    stage.play(R"({"StartupTask": {"Get": {"RequestEnable": 1}}})");
    // Sets the value without an event, so that the first event is the correction back to off.
    page.settings.change_quietly([](Settings& settings) { settings.autostart = true; });
    startup.settings_saved(kOff, kOn);

    EXPECT_FALSE(told_autostart(1));
    // Read without waiting, so the address has to be opened before the event goes out.
    EXPECT_THAT(opened.all(), ElementsAre("ms-settings:startupapps"));
}

TEST_F(StartupTaskTest, AFailureIsLoggedAndChangesNothing) {
    stage.play(R"({"StartupTask": {"Get": {"$fail": true}}})");
    startup.settings_saved(kOff, kOn);
    // Waiting for the log line first makes sure the attempt is over; otherwise the absence of
    // events would prove nothing.
    page.log.wait_for("autostart: ");
    EXPECT_THAT(page.events.payloads("settings-changed"), testing::IsEmpty());
}

TEST_F(StartupTaskTest, AWaitWithADeadlineCancelsWhatHangsAndPassesFailuresOn) {
    using namespace winrt;
    const Apartment apartment(Apartment::kMultiThreaded);
    const auto get_task = [&](std::string_view scene, std::chrono::milliseconds deadline) {
        stage.play(scene);
        const auto factory = statics<IStartupTaskStatics>(kStartupTaskClass);
        return wait_async(call(factory, &IStartupTaskStatics::GetAsync, HString("any")), deadline);
    };
    // Long enough that the failures below come from the scenes and not from the deadline, which
    // the count of zero cancels confirms.
    const std::chrono::minutes patient(1);

    EXPECT_TRUE(get_task(R"({"StartupTask": {"Get": {}}})", patient));
    for (const char* scene : {R"({})", R"({"StartupTask": {"Get": null}})", R"({"StartupTask": {"Get": {"$fail": 1}}})",
                              R"({"StartupTask": {"Get": {"$refuse": 1}}})"}) {
        EXPECT_FALSE(get_task(scene, patient)) << scene;
    }
    EXPECT_THAT(stage.calls("/StartupTask/Get/Cancel"), SizeIs(0));
    EXPECT_FALSE(get_task(R"({"StartupTask": {"Get": {"$hang": 1}}})", std::chrono::milliseconds(1)));
    EXPECT_THAT(stage.calls("/StartupTask/Get/Cancel"), SizeIs(1));
}

}  // namespace
}  // namespace quillet::shell
