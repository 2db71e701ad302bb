#include "app/system/media/media.hpp"

#include <windows.h>

#include <objbase.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "base/handle.hpp"
#include "tests/standins/winrt/stage.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;
using test::eventually;
using test::kFail;
using test::kHang;
using test::kRefuse;

const std::string kManager = "/GlobalSystemMediaTransportControlsSessionManager/Request";
const std::string kCurrent = kManager + "/GetCurrentSession";
const std::string kProperties = kCurrent + "/TryGetMediaProperties";
const std::string kChanged = kCurrent + "/MediaPropertiesChanged";
const std::string kOutput = "/MMDeviceEnumerator/Default";
const std::string kAudioSessions = kOutput + "/SessionManager/Sessions";
constexpr int kPlaying = 4;
constexpr int kPaused = 5;

// The times are in units of 100 ns and the timeline starts at 1 s, not at zero. Position 3.5 s and
// end 61 s therefore reach the page as 2.5 and 60.
Json session(std::string_view title, int status) {
    return {
        {"SourceAppUserModelId", "Player.exe"},
        {"TryGetMediaProperties", {{"Title", title}}},
        {"GetTimelineProperties", {{"StartTime", 10'000'000}, {"Position", 35'000'000}, {"EndTime", 610'000'000}}},
        {"GetPlaybackInfo",
         {{"PlaybackStatus", status}, {"Controls", {{"IsPauseEnabled", true}, {"IsNextEnabled", true}}}}},
    };
}

int count_threads() {
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{.dwSize = sizeof entry};
    int count = 0;
    // The snapshot holds the threads of the whole system, so they are filtered by the owning
    // process.
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    return count;
}

/// Wine does not tell their number, so the first values are tried. Registry keys are left out: the watcher opens
/// none, but Wine's own activation of a class leaves one open.
int count_handles() {
    int count = 0;
    // Handle values are multiples of four.
    for (std::uintptr_t value = 4; value < 1200; value += 4) {
        const auto handle = reinterpret_cast<HANDLE>(value);
        DWORD flags = 0;
        if (!GetHandleInformation(handle, &flags)) continue;
        // A registry key answers that the value is not found; other handles fail with another
        // error and are counted.
        count += RegQueryValueExW(static_cast<HKEY>(handle), L"absent", nullptr, nullptr, nullptr, nullptr) !=
                 ERROR_FILE_NOT_FOUND;
    }
    return count;
}

class MediaTest : public testing::Test {
protected:
    // The default scene has one playing session, which is the current one, while the list of
    // sessions is empty.
    MediaTest() {
        media.register_commands(page.commands);
        at("/DataReader") = Json::object();
        at(kManager + "/GetSessions") = Json::array();
        at(kCurrent) = session("Song", kPlaying);
    }

    // Missing steps of the path are created on the way.
    Json& at(const std::string& path) { return scene[Json::json_pointer(path)]; }

    void play(std::vector<std::string> events = {}) {
        // Set on each call, so that events of an earlier play() are not raised again.
        scene["$raise"] = events;
        stage.play(write_json(scene));
    }

    void watch(bool on) {
        if (on) play();
        page.call("media_watch", {{"on", on}});
    }

    // Counting the events already taken makes this wait for the next one, or return it if it has
    // already come. A test that waits for "media" directly does not move the count.
    Json next_media() { return page.events.wait_for("media", ++media_seen); }

    /// What the page is told after that event.
    Json media_after(const std::string& event) {
        play({event});
        return next_media();
    }

    bool control(std::string_view action, Json value = nullptr) {
        play();
        return page.call("media_control", {{"action", action}, {"value", value}}).get<bool>();
    }

    bool set_volume(Json args) {
        play();
        return page.call("volume_set", std::move(args)).get<bool>();
    }

    std::string calls(const std::string& path) const { return write_json(Json(stage.calls(path))); }

    // Media comes last so that it is destroyed first, while the stage, the clock and the page it
    // uses still exist.
    test::Stage stage{"{}"};
    Json scene;
    std::size_t media_seen = 0;
    ManualClock clock;
    test::FakePage page;
    Media media{clock, page.events, page.log};
};

TEST_F(MediaTest, TellsWhatASlowPlayerPlays) {
    at(kProperties) = {{"$delay", 50}, {"$value", {{"Title", " Song\u00A0"}, {"Artist", " Band "}}}};
    watch(true);
    // The no-break space is trimmed too, and .exe is cut from the app. Controls that the session
    // does not mention count as unavailable. The cover key joins app, artist and title, so a new
    // title means a new key.
    EXPECT_EQ(write_json(next_media()),
              R"({"app":"Player","title":"Song","artist":"Band","playing":true,"position":2.5,"at":1767225600000.0,)"
              R"("duration":60.0,"canToggle":true,"canNext":true,"canPrevious":false,"canSeek":false,)"
              R"("cover":"Player\u001fBand\u001fSong"})");

    at(kProperties) = {{"Title", "  "}};
    EXPECT_EQ(media_after(kChanged), nullptr);
}

TEST_F(MediaTest, TriesForACoverUntilItHasOneAndThenSendsItOnce) {
    const std::string stream = kProperties + "/Thumbnail/OpenRead";
    // None of these may send a cover, and none may end the trying: each round waits until the
    // stream is opened once more. The sizes mark the limit, as 3,145,728 bytes (3 MiB) are
    // accepted further down and one more is refused here.
    const Json unusable[] = {kRefuse,
                             kFail,
                             nullptr,
                             {{"Base64", ""}},
                             {{"Base64", "R0lGODlh"}},
                             {{"Base64", "Qk0="}, {"Size", 3'145'729}},
                             {{"Base64", "Qk0="}, {"Load", kFail}}};
    for (const Json& picture : unusable) {
        at(stream) = picture;
        const std::size_t opened = stage.calls(stream).size();
        watch(true);
        // In the first round switching on is enough to bring an event. Later the watcher already
        // runs and needs a change.
        if (media_seen > 0) play({kChanged});
        next_media();
        ASSERT_TRUE(eventually([&] { return stage.calls(stream).size() > opened; }));
    }
    EXPECT_TRUE(page.events.payloads("media-cover").empty());

    at(stream) = {{"Base64", "Qk0="}, {"Size", 3'145'728}};
    const Json key = media_after(kChanged)["cover"];
    EXPECT_EQ(page.events.wait_for("media-cover"), (Json{{"key", key}, {"data", "data:image/bmp;base64,Qk0="}}));
    media_after(kChanged);
    at(kProperties + "/Title") = "Other";
    const Json other_key = media_after(kChanged)["cover"];
    // The second cover event belongs to the other title, which shows that the repeated change
    // before it did not send the first cover again.
    EXPECT_EQ(page.events.wait_for("media-cover", 2)["key"], other_key);
}

TEST_F(MediaTest, StaysWithAPlayingSessionUntilItStopsOrTheSessionsChange) {
    const std::string second = kManager + "/GetSessions/1";
    at(kCurrent) = session("Current", kPaused);
    // The refused entry is skipped, and the first playing session of the list wins over a paused
    // current one.
    at(kManager + "/GetSessions") = {kRefuse, session("Second", kPlaying), session("Third", kPlaying)};
    watch(true);
    EXPECT_EQ(next_media()["title"], "Second");

    at(kCurrent) = session("Current", kPlaying);
    // A timeline change does not reopen the choice, although the current session plays again. A
    // change of the current session does, and then the current one comes first. With an empty list
    // it is used even when paused, but a list that cannot be read gives null.
    EXPECT_EQ(media_after(second + "/TimelinePropertiesChanged")["title"], "Second");
    EXPECT_EQ(media_after(kManager + "/CurrentSessionChanged")["title"], "Current");
    at(kCurrent) = session("Current", kPaused);
    EXPECT_EQ(media_after(kCurrent + "/PlaybackInfoChanged")["title"], "Second");
    at(kManager + "/GetSessions") = Json::array();
    EXPECT_EQ(media_after(kManager + "/SessionsChanged")["title"], "Current");
    at(kManager + "/GetSessions") = kRefuse;
    EXPECT_EQ(media_after(kManager + "/SessionsChanged"), nullptr);
}

TEST_F(MediaTest, SaysNothingAfterFourFailedReads) {
    at(kProperties) = kFail;
    at(kOutput + "/EndpointVolume/Level") = 0.5;
    watch(true);
    ASSERT_TRUE(eventually([&] { return !stage.calls(kProperties).empty(); }));

    // The next look at the volume comes behind the last read.
    at(kOutput) = nullptr;
    play();
    clock.advance(1s);
    EXPECT_EQ(page.events.wait_for("volume", 2), nullptr);
    EXPECT_EQ(stage.calls(kProperties).size(), 4u);
    EXPECT_TRUE(page.events.payloads("media").empty());

    // Giving up lasts until the next change, which starts a new read.
    at(kProperties) = {{"Title", "Back"}};
    EXPECT_EQ(media_after(kChanged)["title"], "Back");
}

TEST_F(MediaTest, MakesOneEventOfTwentyQuickChanges) {
    watch(true);
    next_media();
    // However slow the machine, the burst ends within this read.
    at(kProperties) = {{"$delay", 1000}, {"$value", {{"Title", "Song"}}}};
    play({kChanged});
    ASSERT_TRUE(eventually([&] { return stage.calls(kProperties).size() == 2; }));
    play(std::vector(20, kChanged));
    // The first event came from switching on, the second from the slow read and the third stands
    // for the whole burst.
    page.events.wait_for("media", 3);

    at(kOutput + "/EndpointVolume/Level") = 0.5;
    play();
    clock.advance(1s);
    page.events.wait_for("volume");
    // The volume event serves as a marker: further reads caused by the burst would have shown up
    // before it.
    EXPECT_EQ(page.events.payloads("media").size(), 3u);
}

TEST_F(MediaTest, ReadsTheVolumeOnceASecondUnderAPlayerThatNeverRests) {
    at(kOutput + "/EndpointVolume/Level") = 0.5;
    watch(true);
    next_media();
    at(kOutput + "/EndpointVolume/Level") = 0.6;
    // The checks fall at 0, 250, 500 and 750 ms, all within the second, so just the first volume
    // has been sent. The last step reaches 1000 ms, and the extra media event after the loop makes
    // sure that the new level has been read.
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(page.events.payloads("volume").size(), 1u);
        clock.advance(250ms);
        media_after(kChanged);
    }
    media_after(kChanged);
    EXPECT_EQ(page.events.payloads("volume").back()["level"], 60);
}

TEST_F(MediaTest, SwitchedOffLeavesNothingBehindWhateverItWaitsFor) {
    const Json healthy = scene;
    // One command before counting brings up the threads that stay, so that they are not taken for
    // ones left behind.
    control("next");
    const int threads = count_threads();
    for (const std::string& stuck : {kManager, kProperties, kProperties + "/Thumbnail/OpenRead"}) {
        scene = healthy;
        at(stuck) = kHang;
        const std::size_t earlier = stage.calls(stuck).size();
        // Switching on or off twice must do no more than once: a single new call gets stuck and a
        // single cancel is made.
        watch(true);
        watch(true);
        ASSERT_TRUE(eventually([&] { return stage.calls(stuck).size() > earlier; }));
        watch(false);
        watch(false);
        EXPECT_TRUE(
            eventually([&] { return stage.calls(stuck + "/Cancel").size() == 1 && count_threads() <= threads; }));
        EXPECT_EQ(stage.calls(stuck).size(), earlier + 1);
    }
}

TEST_F(MediaTest, GathersNoHandlesAsItIsSwitchedOnAndOff) {
    constexpr int kRounds = 20;
    at(kOutput + "/EndpointVolume/Level") = 0.5;
    at(kAudioSessions) = Json::array({{{"ProcessId", GetCurrentProcessId()}}});
    const auto glance = [&] {
        watch(true);
        next_media();
        watch(false);
    };
    // The first round may open handles that are kept for good, so counting starts after it. One
    // handle lost per round would make 20, well above the 10 that are allowed.
    glance();
    const int handles = count_handles();
    for (int round = 0; round < kRounds; ++round)
        glance();
    // A lock that lasts gets its handle when it is first fought over, which may be in any round.
    EXPECT_TRUE(eventually([&] { return count_handles() < handles + kRounds / 2; })) << count_handles() - handles;
}

TEST_F(MediaTest, TheApartmentOutlastsTheThreadThatUsedIt) {
    control("next");
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // This thread never initializes COM. It gets S_OK and the implicit apartment just because
    // something still keeps the multithreaded apartment of the process alive.
    std::jthread([&] { EXPECT_EQ(CoGetApartmentType(&type, &qualifier), S_OK); }).join();
    EXPECT_EQ(qualifier, APTTYPEQUALIFIER_IMPLICIT_MTA);
}

TEST_F(MediaTest, TogglesOnlyAPlayerThatRefusedAndIsInTheOtherState) {
    const std::string toggle = kCurrent + "/TryTogglePlayPause";
    at(toggle) = true;
    at(kCurrent + "/TryPause") = true;
    EXPECT_TRUE(control("pause"));
    // The player already plays, so a toggle would pause it. It is therefore not tried, though the
    // play request was not granted.
    EXPECT_FALSE(control("play"));
    EXPECT_EQ(calls(toggle), "[]");

    at(kCurrent + "/GetPlaybackInfo/PlaybackStatus") = kPaused;
    at(kCurrent + "/TryPause") = false;
    at(kCurrent + "/TryPlay") = kFail;
    // Refused, but already paused, so again no toggle. For "play" the request fails while the
    // player is paused, which leads to the one toggle that is counted. Action names are matched
    // exactly.
    EXPECT_FALSE(control("pause"));
    EXPECT_TRUE(control("play"));
    EXPECT_FALSE(control("Play"));
    EXPECT_FALSE(control("toggle"));
    EXPECT_EQ(calls(toggle), "[[]]");
}

TEST_F(MediaTest, SkipsAndSeeksFromTheTimelinesStart) {
    at(kCurrent + "/TrySkipNext") = true;
    at(kCurrent + "/TrySkipPrevious") = kRefuse;
    at(kCurrent + "/TryChangePlaybackPosition") = true;
    EXPECT_TRUE(control("next"));
    EXPECT_FALSE(control("previous"));
    EXPECT_TRUE(control("seek", 1.5));
    EXPECT_TRUE(control("seek"));
    at(kCurrent + "/GetTimelineProperties") = nullptr;
    EXPECT_FALSE(control("seek", 2));
    // 1.5 s become 15,000,000 units on top of the start at 10,000,000. Without a value it seeks to
    // the start itself, and without a timeline no call is made. A value of the wrong type is
    // answered with an error instead of false.
    EXPECT_EQ(calls(kCurrent + "/TryChangePlaybackPosition"), "[[25000000],[10000000]]");
    EXPECT_NE(page.error_of("media_control", {{"action", "seek"}, {"value", "2"}}), "");
}

TEST_F(MediaTest, ListsAndSetsTheSessionsThatItCanName) {
    const DWORD own = GetCurrentProcessId();
    at(kOutput) = {{"Name", "Speakers"}, {"EndpointVolume", {{"Level", 0.5}, {"Mute", true}}}};
    // The sessions of one program share an entry, whose level is that of the first, 25. A process
    // that cannot be named has no entry, and unreadable system sounds show as 0 and not muted. The
    // broken entries in between must not hide the last session.
    at(kAudioSessions) = {
        {{"ProcessId", own}, {"Level", 0.25}, {"State", 1}, {"SetLevel", kRefuse}},
        {{"ProcessId", own}, {"Level", 1}, {"State", 2}},
        {{"ProcessId", 0x7FFF'FFF0}, {"Level", 1}},
        {{"SystemSounds", true}, {"Level", kRefuse}, {"Mute", kRefuse}},
        {{"ProcessId", own}, {"$lacks", {"ISimpleAudioVolume"}}},
        kRefuse,
        {{"ProcessId", own}, {"Level", 0.1}},
    };
    watch(true);
    Json volume = page.events.wait_for("volume");
    volume["apps"][0].erase("name");
    EXPECT_EQ(write_json(volume), R"({"device":"Speakers","level":50,"muted":true,"apps":[)"
                                  R"({"key":"system_tests.exe","level":25,"muted":false},)"
                                  R"({"key":"system","name":"","level":0,"muted":false}]})");

    // The key is matched with its case. Had this call matched, the last session would also list a
    // level of 0.1 below.
    EXPECT_FALSE(set_volume({{"app", "System_Tests.exe"}, {"level", 10}}));
    // Session 0 refuses the level, yet it is still muted, and the last session gets 0.75; the call
    // counts as a success.
    EXPECT_TRUE(set_volume({{"app", "system_tests.exe"}, {"level", 75}, {"muted", true}}));
    EXPECT_EQ(calls(kAudioSessions + "/0/SetMute"), "[[true]]");
    EXPECT_EQ(calls(kAudioSessions + "/6/SetLevel"), "[[0.75]]");
    EXPECT_EQ(calls(kAudioSessions + "/3/SetLevel"), "[]");
}

TEST_F(MediaTest, SetsTheDeviceAndDoesNotUnmuteItAtTheOldLevel) {
    const std::string master = kOutput + "/EndpointVolume";
    at(master) = Json::object();
    EXPECT_TRUE(set_volume(Json::object()));
    // A null app means the device, as does a missing one. 150 is capped at 1.0.
    EXPECT_TRUE(set_volume({{"app", nullptr}, {"level", 150}, {"muted", true}}));
    at(master + "/SetLevel") = kRefuse;
    // The level is set before the mute state, and a refused level ends the call. The device stays
    // muted, so SetMute lists just the earlier true.
    EXPECT_FALSE(set_volume({{"level", 50}, {"muted", false}}));
    EXPECT_EQ(calls(master + "/SetLevel"), "[[1.0],[0.5]]");
    EXPECT_EQ(calls(master + "/SetMute"), "[[true]]");
    EXPECT_EQ(stage.calls(kOutput).front(), (Json{0, 1}));
}

}  // namespace
}  // namespace quillet::system
