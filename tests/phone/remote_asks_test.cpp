/*
 * Plays a phone that asks things of the computer and checks what each ask may cause. The fixture
 * is itself the asking line, so RemoteAsks sends its replies straight back into it. An ask is
 * checked against the rights stored in Phones and then becomes a call to lock or sleep, an event
 * for the page or a change to the phone's record. Rights are changed through the same store, as
 * they would be while a phone is on its line.
 */
#include "app/phone/line/remote_asks.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;

// Both constants list all six rights by position. A right added to May would get its default here,
// so these lines have to grow with it.
constexpr May kNothing{false, false, false, false, false, false};
constexpr May kEverything{true, true, true, true, true, true};

struct RemoteAsking : Test, AskingLine {
    // The body runs after all members are built, so the phone can be added although phones is
    // declared further down.
    RemoteAsking() { EXPECT_TRUE(phones.add_phone({.id = id, .name = "Phone", .app = App{"os"}})); }

    const std::string& phone_id() const override { return id; }
    void reply(const Json& value) override { replies.push_back(value); }
    void has_seen(std::string_view request_id) override { done.push_back(fmt::format("seen {}", request_id)); }

    /// The reply's reason, or "no reply".
    std::string ask(Json what) {
        // The number comes back as "re" and ties a reply to its ask. Exactly one reply is allowed,
        // with ok true just when the reason is empty.
        what["n"] = 3;
        replies.clear();
        asks.handle_remote_ask(*this, what);
        if (replies.empty()) return "no reply";
        const std::string why(text_at(replies[0], "why"));
        EXPECT_THAT(replies, ElementsAre(Json{{"re", 3}, {"ok", why.empty()}, {"why", why}}));
        return why;
    }

    std::function<bool()> noting(std::string action) {
        // Reads computer_obeys when it is called and not when it is made, so a test can turn the
        // computer stubborn later on.
        return [this, action] {
            done.push_back(action);
            return computer_obeys;
        };
    }

    std::function<bool(std::function<bool()>)> sleeping() {
        return [this](std::function<bool()> still_allowed) {
            // Keeps the check that comes with the order to sleep, so a test can change the rights
            // first and then ask as the computer would just before it goes.
            may_still_sleep = std::move(still_allowed);
            return noting("sleep")();
        };
    }

    const std::string id = "p";
    std::vector<Json> replies;
    std::vector<std::string> done;
    bool computer_obeys = true;
    /// What the computer asks just before it goes.
    std::function<bool()> may_still_sleep;
    test::TempFolder folder;
    test::RecordingLog log;
    test::RecordingEvents events;
    Phones phones{folder.path(), events, log};
    RemoteAsks asks{phones, {noting("lock"), sleeping()}, events, log};
};

TEST_F(RemoteAsking, EachKindNeedsItsOwnRightAndNoOther) {
    const std::pair<bool May::*, std::vector<std::string>> kinds_by_right[] = {
        {&May::control, {"sleep", "lock", "media", "volume", "timer", "text", "call"}},
        {&May::answer, {"answer"}},
        {&May::tell, {"next", "unnext"}},
        {&May::talk, {"talk"}},
        {&May::run, {"run", "stop"}},
    };
    // Counts both ways in which an ask can have an effect: a call on the computer and an event for
    // the page.
    const auto effects = [&] { return done.size() + events.payloads("remote-asked").size(); };
    for (const auto& [right, kinds] : kinds_by_right) {
        May all_but = kEverything;
        May only = kNothing;
        // The swap moves one right across: all_but now lacks just this one, and only has nothing
        // else.
        std::swap(all_but.*right, only.*right);
        const std::size_t effects_before = effects();
        const std::size_t lines_before = log.lines().size();

        ASSERT_TRUE(phones.set_may(id, all_but));
        for (const std::string& kind : kinds)
            EXPECT_EQ(ask({{"do", kind}, {"sure", true}}), "not-allowed") << kind;
        // A refused ask leaves no trace, neither an effect nor a line in the log.
        EXPECT_EQ(effects(), effects_before);
        EXPECT_EQ(log.lines().size(), lines_before);

        ASSERT_TRUE(phones.set_may(id, only));
        // The replies are not looked at here; one effect for each kind shows that the single right
        // was enough.
        for (const std::string& kind : kinds)
            ask({{"do", kind}, {"sure", true}});
        EXPECT_EQ(effects(), effects_before + kinds.size());
    }
}

TEST_F(RemoteAsking, TheComputerSleepsOnlyWhenThePhoneIsSureAndStillMayAskForIt) {
    // Only a real true counts as sure, not the text "true".
    EXPECT_EQ(ask({{"do", "sleep"}, {"sure", "true"}}), "sure");
    EXPECT_THAT(done, IsEmpty());
    EXPECT_EQ(ask({{"do", "sleep"}, {"sure", true}}), "");
    ASSERT_TRUE(may_still_sleep);
    EXPECT_TRUE(may_still_sleep());
    ASSERT_TRUE(phones.set_may(id, kNothing));
    EXPECT_FALSE(may_still_sleep());
    // With all rights restored, the second refusal can only come from the phone being gone.
    ASSERT_TRUE(phones.set_may(id, kEverything));
    ASSERT_TRUE(phones.forget_phone(id));
    EXPECT_FALSE(may_still_sleep());

    EXPECT_TRUE(phones.add_phone({.id = id, .name = "Phone", .app = App{"os"}}));
    // A computer that does not obey is reported as "unknown", yet the list below shows that lock
    // was called.
    computer_obeys = false;
    EXPECT_EQ(ask({{"do", "lock"}}), "unknown");
    EXPECT_THAT(done, ElementsAre("sleep", "lock"));
}

TEST_F(RemoteAsking, OddAsksAndThoseOfAPhoneThatLeftAreUnknown) {
    EXPECT_EQ(ask({{"do", "format"}}), "unknown");
    EXPECT_EQ(ask({{"do", 1}}), "unknown");
    EXPECT_EQ(ask({{"do", "seen"}, {"id", "r1"}}), "no reply");
    // None of these has a number to reply to, so they are dropped in silence. The ask before
    // cleared the replies, so the check after the loop covers all three.
    for (const Json& odd : {Json(), Json::array(), Json{{"do", "format"}, {"n", nullptr}}}) {
        asks.handle_remote_ask(*this, odd);
    }
    EXPECT_THAT(replies, IsEmpty());

    // The goodbye is still answered, although it removes the phone; from then on even an allowed
    // kind is unknown.
    EXPECT_EQ(ask({{"do", "bye"}}), "");
    EXPECT_THAT(phones.load_phones(), IsEmpty());
    EXPECT_EQ(ask({{"do", "lock"}}), "unknown");
    EXPECT_THAT(done, ElementsAre("seen r1"));
}

TEST_F(RemoteAsking, APhoneChangesItsAddressAndWishesButNotItsRights) {
    const Push push{"https://fcm.googleapis.com/a", "p", "a", "d", "x", "y"};
    Push elsewhere = push;
    elsewhere.endpoint = "https://intranet.example/a";
    EXPECT_EQ(ask({{"do", "push"}, {"push", push}, {"live", true}}), "");
    const std::size_t saves = events.payloads("phones-changed").size();
    // The same address and wish again are answered as a success but are not saved a second time,
    // and neither is any of the three refused asks after it.
    EXPECT_EQ(ask({{"do", "push"}, {"push", push}, {"live", true}}), "");
    EXPECT_EQ(ask({{"do", "push"}, {"push", elsewhere}}), "unknown");
    EXPECT_EQ(ask({{"do", "push"}}), "unknown");
    // Wishes must come complete; a single one is refused and not merged into the stored ones.
    EXPECT_EQ(ask({{"do", "wants"}, {"asks", true}}), "unknown");
    EXPECT_EQ(events.payloads("phones-changed").size(), saves);

    const Wants wants{.done = true, .away = false};
    Json wishes = wants;
    // The rights are slipped in beside valid wishes. The ask succeeds and the wishes are stored,
    // but the phone keeps the default rights it was added with.
    wishes.update({{"do", "wants"}, {"may", kEverything}});
    EXPECT_EQ(ask(wishes), "");

    const Phone phone = phones.find(id).value();
    EXPECT_TRUE(phone.push == push && phone.shows && phone.wants == wants && phone.may == May());
}

}  // namespace
}  // namespace quillet::phone
