/*
 * Runs Notices against a scripted Windows. A test edits the JSON scene through at(), and play()
 * hands it to the stage, which also records the calls made to it. What Notices sends is read from
 * the fake page, which is also used to call its commands. Tests of new toasts first call
 * let_it_look(), because toasts found by the first look count as old and are not sent.
 */
#include "app/system/notices/notices.hpp"

#include <gtest/gtest.h>

#include "app/platform/com.hpp"
#include "tests/standins/winrt/stage.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/system/notices/apps_folder.hpp"

namespace quillet::system {
namespace {

using test::eventually;
using test::kFail;
using test::kHang;
using test::kRefuse;

const std::string kListener = "/UserNotificationListener/Current";
const std::string kAccess = kListener + "/GetAccessStatus";
const std::string kToasts = kListener + "/GetNotifications";
const std::string kChanged = kListener + "/NotificationChanged";
const std::string kMode = "/ToastNotificationManager/GetDefault/NotificationMode";

Json toast(NoticeId id, std::string_view title, std::string_view app_id = "Vendor.Chat") {
    Json toast{{"Id", id}, {"AppInfo", {{"AppUserModelId", app_id}, {"DisplayInfo", {{"DisplayName", "Chat"}}}}}};
    toast["Notification"]["Visual"]["Generic"]["GetTextElements"] = {{{"Text", title}}, {{"Text", "Hello"}}};
    return toast;
}

struct FakeMainThread final : MainThread {
    void post(Job job) override {
        if (ending) return;
        // The temporary jthread is joined at the end of this statement, so the job has finished
        // when post returns and the captured reference stays valid.
        std::jthread([&] {
            const Apartment apartment(Apartment::kSingleThreaded);
            job();
        });
    }

    std::atomic<bool> ending = false;
};

class NoticesTest : public testing::Test {
protected:
    NoticesTest() {
        notices.register_commands(page.commands);
        at("/KnownNotificationBindings/ToastGeneric") = "Generic";
        at(kAccess) = 1;
        // Json::array is spelled out because braces around a single value can be read as a copy of
        // that value instead of a list.
        at(kToasts) = Json::array({toast(1, "Old")});
    }

    // Creates the path if it is absent. A change reaches the stage only with the next play().
    Json& at(const std::string& path) { return scene[Json::json_pointer(path)]; }

    void play(std::vector<std::string> events = {}) {
        // Written even when empty, or the events of the previous play would be raised again.
        scene["$raise"] = events;
        stage.play(write_json(scene));
    }

    /// Returns once the listener has begun a look after the whole of one at the scene as it is now.
    void let_it_look() {
        // The first new call may belong to a look begun before this scene was played. The second
        // begins a look at this scene, and the third shows that look to be over.
        for (int look = 0; look < 3; ++look) {
            const std::size_t earlier = stage.calls(kAccess).size();
            play({kChanged});
            notices.settings_saved({}, {.notices = true});
            ASSERT_TRUE(eventually([&] { return stage.calls(kAccess).size() > earlier; }));
        }
    }

    /// The ids of all that was sent, up to a last toast that must be.
    std::string sent_up_to(NoticeId last) {
        // A look sends in ascending order of id, so last must be higher than the ids of other
        // toasts still to be sent.
        at(kToasts).push_back(toast(last, "Last"));
        play({kChanged});
        std::string ids;
        for (std::size_t nth = 1;; ++nth) {
            const NoticeId id = page.events.wait_for("notice", nth)["id"].get<NoticeId>();
            if (id == last) return ids;
            ids += std::to_string(id) + ' ';
        }
    }

    Json access(bool ask) {
        play();
        return page.call("notices_access", {{"ask", ask}});
    }

    test::Stage stage{"{}"};
    Json scene;
    ManualClock clock;
    FakeMainThread main_thread;
    test::FakePage page;
    // Declared last so that it is destroyed first, while the objects it refers to still exist.
    Notices notices{main_thread, clock, page.events, page.log};
};

TEST_F(NoticesTest, SendsNewToastsInOrderWithWhateverCanBeReadOfThem) {
    let_it_look();
    // Toast 8 repeats the words of 7 while the clock stands still, 1 is known, 5 is the app's own,
    // and two entries give no id. Toast 3 is sent with empty fields because its id could be read.
    at(kToasts) = {toast(7, "Ada"),
                   toast(1, "Old"),
                   toast(8, "Ada"),
                   toast(5, "Own", "app.quillet"),
                   nullptr,
                   {{"Id", kRefuse}},
                   {{"Id", 3}, {"AppInfo", kRefuse}}};
    EXPECT_EQ(sent_up_to(99), "3 7 ");
    EXPECT_EQ(write_json(page.events.wait_for("notice", 1)),
              R"({"id":3,"app":"","title":"","text":"","icon":null,"at":1767225600000})");
    EXPECT_EQ(write_json(page.events.wait_for("notice", 2)),
              R"({"id":7,"app":"Chat","title":"Ada","text":"Hello","icon":null,"at":1767225600000})");
    EXPECT_EQ(stage.calls(kToasts).front(), Json::array({1}));
}

TEST_F(NoticesTest, NeverShowsWhatCameInQuietTimeOrWithoutAccess) {
    let_it_look();
    NoticeId id = 1;
    for (const auto& [path, closed, open] : {std::tuple(kMode, 1, 0), {kAccess, 2, 1}}) {
        at(path) = closed;
        // The listener must see the closed state before the toast arrives, and the toast before
        // the state opens again.
        let_it_look();
        // The path serves as a title that differs each time, so the filter for repeats cannot hide
        // a toast sent by mistake.
        at(kToasts).push_back(toast(++id, path));
        let_it_look();
        at(path) = open;
        let_it_look();
    }
    EXPECT_EQ(sent_up_to(99), "");
}

TEST_F(NoticesTest, PollsWhereWindowsTellsOfNoChangeAndOutlastsAFailedQuery) {
    at(kChanged) = kRefuse;
    let_it_look();
    at(kToasts) = kFail;
    let_it_look();
    // Toast 2 is still sent, so the failed query did not make the next look count as a first one.
    at(kToasts) = Json::array({toast(1, "Old"), toast(2, "New")});
    // The subscription was refused, so the event raised here reaches nobody and polling has to
    // find the toasts.
    EXPECT_EQ(sent_up_to(99), "2 ");
}

TEST_F(NoticesTest, SwitchingOffEndsAQueryThatHangsAndForgetsTheTimeBetween) {
    at(kToasts) = kHang;
    play();
    // let_it_look() would wait in vain here, since the hanging query keeps a second look from
    // starting.
    notices.start({.notices = true});
    ASSERT_TRUE(eventually([&] { return !stage.calls(kToasts).empty(); }));
    notices.settings_saved({}, {.notices = false});
    EXPECT_TRUE(eventually([&] { return !stage.calls(kToasts + "/Cancel").empty(); }));

    at(kToasts) = Json::array({toast(2, "While off")});
    // Switching on again begins with a first look, which takes toast 2 as old.
    let_it_look();
    EXPECT_EQ(sent_up_to(99), "");
}

TEST_F(NoticesTest, ActsOnlyOnNoticesThatItSent) {
    let_it_look();
    sent_up_to(2);
    EXPECT_EQ(page.call("notice_dismiss", {{"id", 1}}), false);
    EXPECT_EQ(page.call("notice_dismiss", {{"id", 2}}), true);
    at(kListener + "/RemoveNotification") = kRefuse;
    play();
    EXPECT_EQ(page.call("notice_dismiss", {{"id", 2}}), false);
    // Toast 1 was never sent, so its dismissal did not reach Windows. The refused call for 2 is
    // recorded all the same.
    EXPECT_EQ(write_json(Json(stage.calls(kListener + "/RemoveNotification"))), "[[2],[2]]");
    // The app has neither a window nor an entry in the Start menu.
    EXPECT_EQ(page.call("notice_open", {{"id", 2}}), false);
}

TEST_F(NoticesTest, OpeningANoticeStartsItsAppWhenThatHasNoWindow) {
    const test::TempFolder folder;
    // The script makes a folder beside itself, so the name "started" proves that it ran.
    const test::AppsFolderEntry entry("Vendor.Chat", folder.write("chat.cmd", R"(@mkdir "%~dp0started")"));
    let_it_look();
    sent_up_to(2);
    EXPECT_EQ(page.call("notice_open", {{"id", 2}}), true);
    EXPECT_TRUE(eventually([&] { return folder.names() == std::vector<std::string>{"chat.cmd", "started"}; }));
    // Neither the notice's icon nor the search for the app's window asked the shell from the listener's apartment.
    EXPECT_EQ(entry.refused(), 0);
}

TEST_F(NoticesTest, AsksForAccessOnlyWhenToldToAndTheUserHasNotDecided) {
    const std::string prompt = kListener + "/RequestAccess";
    EXPECT_EQ(access(true), "allowed");
    at(kAccess) = 2;
    EXPECT_EQ(access(true), "denied");
    at(kAccess) = kRefuse;
    EXPECT_EQ(access(true), "unsupported");
    at(kAccess) = 0;
    EXPECT_EQ(access(false), "unknown");
    // None of the four calls above may prompt: three had an answer or no support, and the last did
    // not ask.
    EXPECT_TRUE(stage.calls(prompt).empty());

    // A prompt that fails leaves the question open, and a late answer is waited for.
    const std::pair<Json, std::string_view> answers[] = {
        {kRefuse, "unknown"}, {kFail, "unknown"}, {2, "denied"}, {{{"$delay", 50}, {"$value", 1}}, "allowed"}};
    for (const auto& [answer, name] : answers) {
        at(prompt) = answer;
        EXPECT_EQ(access(true), Json(name));
    }
    // The posted job is now dropped. The prompt would still answer "allowed", so "unknown" shows
    // that the command returns without waiting for a job that will not run.
    main_thread.ending = true;
    EXPECT_EQ(access(true), "unknown");
}

}  // namespace
}  // namespace quillet::system
