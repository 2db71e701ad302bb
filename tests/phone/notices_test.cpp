/*
 * Follows a notification from its encryption to the phone, and a request from the computer to the
 * phone and its answer back. The fixtures build on each other: PhoneNotices adds a line state and
 * an idle time that tests set through plain members, and PhoneAsker adds an Asker that moves only
 * when pass() is called. The fake service hands out its scripted push replies in order, accepts
 * pushes once they run out, and records each accepted push by its path. Most tests therefore read
 * as a change of state followed by a look at the pushes.
 */
#include "app/phone/notices/notices.hpp"

#include <gmock/gmock.h>

#include "app/phone/notices/asker.hpp"
#include "tests/phone/fake_service.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

const Json kNote = {{"title", "shop"}};
const HttpsResponse kGone{410, ""};

using PhonePush = PhoneTest;

TEST_F(PhonePush, EncryptsTheExampleOfRfc8291) {
    Push receiver = subscription("a");
    receiver.p256dh = "BCVxsr7N_eNgVRqvHtD0zTZsEc6-VV-JvLexhqUzORcxaOzi6-AYWXvTBHm4bjyPjs7Vd8pZGH6SRpkNtoIAiw4";
    // With the sender's key and the salt passed in, the result is fixed and can be compared byte
    // for byte. The key comes from the subscription's d, and auth is left as subscription() gives
    // it, so both have to remain those of the RFC's example.
    const P256Key sender = P256Key::from_scalar(*b64url_decode(receiver.d)).value();
    const auto body = encrypt_push(receiver, "When I grow up, I want to be a watermelon", sender,
                                   *b64url_decode("DGv6ra1nlYgDCS1FRnbzlw"));
    EXPECT_EQ(b64url_encode(body.value()),
              "DGv6ra1nlYgDCS1FRnbzlwAAEABBBP4z9KsN6nGRTbVYI_c7VJSPQTBtkgcy27ml"
              "mlMoZIIgDll6e3vCYLocInmYWAmS6TlzAC8wEqKK6PBru3jl7A_yl95bQpu6cVPT"
              "pK4Mqgkf1CXztLVBSt2Ks3oZwbuwXPXLWyouBWLVWGNWQexSgSxsj_Qulcy4a-fN");
}

TEST_F(PhonePush, NothingIsSentWithABadSubscription) {
    // Spoils one field at a time. Most get the value of y, which does not fit them; auth gets a
    // character that base64url does not have. The endpoint is judged by its service, the other
    // four fields share one message.
    for (std::string Push::*field : {&Push::endpoint, &Push::p256dh, &Push::auth, &Push::d, &Push::x}) {
        Push bad = subscription("a");
        bad.*field = field == &Push::auth ? "+" : bad.y;
        EXPECT_EQ(push.send(bad, kNote, 1s).error().text,
                  field == &Push::endpoint ? "not a push service" : "the phone's keys are not usable");
    }
    EXPECT_THAT(service.pushes, IsEmpty());
}

TEST_F(PhonePush, ASubscriptionThatIsGoneMakesThePhoneQuietUntilItHearsAgain) {
    const Phone phone = add("a");
    // Both 410 and 404 mean that the subscription is gone. The 403 is an ordinary failure, and
    // only the first 120 of its 200 characters reach the error text.
    service.push_replies = {kGone, {404, ""}, {403, std::string(200, 'x')}};
    EXPECT_EQ(courier.tell_phone(phone, kNote, 1s).error().text, "the phone no longer takes notifications");
    EXPECT_FALSE(courier.tell_phone(phone, kNote, 1s));
    EXPECT_EQ(courier.tell_phone(phone, kNote, 1s).error().text,
              "fcm.googleapis.com said 403: " + std::string(120, 'x'));
    EXPECT_TRUE(phones.find("a")->quiet);
    EXPECT_THAT(page.events.payloads("phones-changed"), SizeIs(2));

    // No scripted reply is left, so this push is accepted, and a push that arrives is what lifts
    // the quiet.
    EXPECT_TRUE(courier.tell_phone(phone, kNote, 1s));
    EXPECT_FALSE(phones.find("a")->quiet);

    // The local phone still holds the old subscription. That this one is gone says nothing about
    // the renewed one in the store, so the phone must not fall quiet.
    ASSERT_TRUE(phones.set_push("a", subscription("renewed")));
    service.push_replies = {kGone};
    EXPECT_FALSE(courier.tell_phone(phone, kNote, 1s));
    EXPECT_FALSE(phones.find("a")->quiet);
}

TEST_F(PhonePush, ANewPhoneIsTriedAgain) {
    // Added ten seconds ago, the phone may have a subscription that the push service does not know
    // yet. Three gone replies are waited out, 14 s in all on the manual clock, and the fourth try
    // succeeds.
    const Phone phone = add("a", [&](Phone& made) { made.added = clock.now_ms() - 10'000; });
    const SteadyTime start = clock.steady();
    service.push_replies = {kGone, kGone, kGone};
    EXPECT_TRUE(courier.tell_phone(phone, kNote, 1s));
    EXPECT_EQ(clock.steady() - start, 14s);
}

struct PhoneNotices : PhoneTest {
    PhoneNotices() {
        // Both callbacks look at the members on each call: at most one phone is on its line, and
        // at most one request counts as seen.
        lines.line_here = [this](std::string_view id) { return id == on_line; };
        lines.app_has_seen = [this](std::string_view, std::string_view request) { return request == seen; };
    }

    // Empties the record as it returns it, so the next look finds only what was pushed since.
    std::vector<std::string> take_pushes() { return std::exchange(service.pushes, {}); }

    std::string on_line;
    std::string seen;
    std::uint32_t idle = 60;
    LineState lines;
    Notices notices{{phones, courier, lines, [this] { return idle; }, page.log}};
};

TEST_F(PhoneNotices, NewsGoesToTheAppsThatWantItAndMaySeeIt) {
    const auto app = [](Wants wants, May may = {}) {
        return [=](Phone& phone) { with_app(phone), phone.wants = wants, phone.may = may; };
    };
    // Wants news but has no app, so it gets none.
    add("page", [](Phone& phone) { phone.wants.done = true; });
    // Wishes alone are not enough: this one wants notices but lacks the right to them.
    add("away", app({.done = true, .notices = true}));
    // With away off in its wants, this app is told even while the user is at the computer; the
    // others have it on by default and wait until the user is away.
    add("always", app({.done = true, .notices = true, .away = false}, {.notices = true}));
    add("limits", app({.limits = true}));
    // An app on its line gets no push for news.
    add(on_line = "here", app({.done = true}));

    // Being away starts at 60 idle seconds: "done" reaches two apps at 60 but only "always" at 59.
    // The kind "notice" matches no wish and goes to nobody.
    const std::tuple<const char*, std::uint32_t, std::vector<std::string>> cases[] = {
        {"done", 60, {"/away", "/always"}}, {"done", 59, {"/always"}}, {"notices", 60, {"/always"}},
        {"limits", 60, {"/limits"}},        {"notice", 60, {}},
    };
    for (const auto& [kind, idle_seconds, told] : cases) {
        idle = idle_seconds;
        notices.news(kind, kNote);
        EXPECT_EQ(take_pushes(), told) << kind << ' ' << idle;
    }
}

TEST_F(PhoneNotices, TheLiveStatusIsToldUntilItArrivesAndThenOnlyWhenItChanges) {
    add("cannot-show", with_app);
    add("a", [](Phone& phone) { with_app(phone), phone.shows = true; });
    const auto pushes_for = [&](const char* digest, bool again = false) {
        notices.live(kNote, digest, again);
        return take_pushes().size();
    };
    // The first push fails, so "one" does not count as told and is sent again; after that success
    // the same digest is silent unless again is set.
    service.push_replies = {{500, "busy"}};
    EXPECT_EQ(pushes_for("one"), 1u);
    EXPECT_EQ(pushes_for("one"), 1u);
    EXPECT_EQ(pushes_for("one"), 0u);
    EXPECT_EQ(pushes_for("one", true), 1u);
    // While the app is on its line, "two" causes no push but does count as told, so nothing is
    // sent for it after the app has left either.
    on_line = "a";
    EXPECT_EQ(pushes_for("two"), 0u);
    on_line = "";
    EXPECT_EQ(pushes_for("two"), 0u);
    EXPECT_EQ(pushes_for("three"), 1u);
}

TEST_F(PhoneNotices, APhoneWithoutTheAppLeavesWordInItsMailbox) {
    const Phone phone = add("a", [](Phone& made) { made.quiet = true; });
    // A quiet phone without the app leaves its new subscription in this slot. The mailbox is read
    // before the push goes out, so the push goes to the new address, which is also stored.
    service.put(keys(phone), "s-sub", subscription("renewed"));
    EXPECT_TRUE(notices.test("a", kNote));
    EXPECT_THAT(service.pushes, ElementsAre("/renewed"));
    EXPECT_EQ(phones.find("a")->push, subscription("renewed"));

    service.put(keys(phone), "s-sub", subscription("again"));
    // A goodbye outweighs a new subscription lying beside it: the phone is removed, and the second
    // call no longer finds it.
    service.put(keys(phone), "s-bye", true);
    EXPECT_EQ(notices.test("a", kNote).error().text, "the phone disconnected");
    EXPECT_EQ(notices.test("a", kNote).error().text, "no such phone");
}

struct PhoneAsker : PhoneNotices {
    void ask(const char* request_id, bool waits_long = false) {
        // The id inside the request is the page's own and must not reach the phone; the card
        // carries a token in its place.
        EXPECT_TRUE(asker.ask(request_id, kNote, {{"id", "the page's"}, {"subject", "npm test"}}, waits_long));
    }

    void run_for(std::chrono::seconds time) {
        for (; time > 0s; time -= 1s) {
            // The pass comes before the step of the clock, so run_for(3s) passes at 0, 1 and 2 s
            // and leaves the clock at 3.
            std::ignore = asker.pass();
            clock.advance(1s);
        }
    }

    std::vector<std::string> held;
    Asker asker{{phones, mailbox, push, courier, lines, [this] { return idle; },
                 [this](std::string_view id) { held.emplace_back(id); }, page.settings, clock, page.events, page.log}};
};

TEST_F(PhoneAsker, HandsOverOnceTheUserIsAwayAndTellsTheEnd) {
    const Phone phone = add("a", with_app);
    idle = 59;
    ask("unsent");
    ask("1", true);
    // Asking twice under one id is accepted but makes one request, hence the single card and
    // single push below.
    ask("1", true);
    run_for(3s);
    // This request ends before it was handed over, so the phone never hears of it, neither of its
    // start nor of its end.
    asker.done("unsent", "denied");
    EXPECT_THAT(service.pushes, IsEmpty());

    idle = 60;
    run_for(20s);
    const Json card = service.take(keys(phone), "r-");
    const std::string token(text_at(card, "id"));
    // A request that waits long lasts 14,400,000 ms, which is four hours, and it is also the kind
    // that gets reported as held.
    EXPECT_EQ(card, (Json{{"id", token}, {"subject", "npm test"}, {"lasts", 14'400'000}}));
    EXPECT_THAT(take_pushes(), SizeIs(1));
    EXPECT_THAT(held, ElementsAre("1"));
    EXPECT_THAT(page.events.payloads("phone-asked"), ElementsAre(Json{{"requestId", "1"}, {"lasts", 14'400'000}}));

    asker.done("1", "approved");
    EXPECT_FALSE(asker.pass());
    // The end goes out under the same token, which is how the phone can tell which card is over.
    EXPECT_EQ(service.take(keys(phone), "r-"), (Json{{"id", token}, {"over", "approved"}}));
    EXPECT_THAT(take_pushes(), SizeIs(1));
}

TEST_F(PhoneAsker, AnAppOnItsLineGetsAPushOnlyIfItDoesNotShowTheRequest) {
    add(on_line = "a", with_app);
    ask("shown");
    ask("ignored");
    // Two passes go by before the app shows one of the two requests. The next three, up to second
    // 4, still send no push; the pass at second 5 pushes the ignored one. An app on its line thus
    // has five seconds to show a request.
    run_for(2s);
    seen = "shown";
    run_for(3s);
    EXPECT_THAT(service.pushes, IsEmpty());
    EXPECT_THAT(page.events.payloads("phone-asked"), ElementsAre(Json{{"requestId", "shown"}, {"lasts", 0}}));
    run_for(1s);
    EXPECT_THAT(service.pushes, SizeIs(1));
    EXPECT_THAT(held, IsEmpty());
}

TEST_F(PhoneAsker, AnAnswerDoesNotCountWhenThingsChangeWhileTheServiceHoldsItBack) {
    // The number is how many answers the page has got by then. Events pile up over the rounds, so
    // the case without a change has to come last.
    const std::pair<std::function<void()>, std::size_t> cases[] = {
        {[&] { EXPECT_TRUE(phones.set_may("a", {.answer = false})); }, 0},
        {[&] { EXPECT_TRUE(phones.forget_phone("a")); }, 0},
        {[&] { asker.done("1", "denied"); }, 0},
        {[] {}, 1},
    };
    for (const auto& [change, answers] : cases) {
        const Phone phone = add("a", with_app);
        ask("1");
        run_for(1s);
        service.put(keys(phone), "a-1", {{"id", service.take(keys(phone), "r-")["id"]}, {"say", "allow"}});
        // The change happens while a request to the mailbox is under way, after the answer was put
        // there. Returning nullopt lets the fake service go on to reply as usual.
        service.intercept = [&](const Json&) { return change(), std::nullopt; };
        run_for(2s);
        service.intercept = nullptr;
        EXPECT_THAT(page.events.payloads("phone-answer"), SizeIs(answers));

        // Ends the request and takes its closing card away, so that the next round starts with an
        // empty slot.
        asker.done("1", "late");
        run_for(1s);
        service.take(keys(phone), "r-");
    }
}

}  // namespace
}  // namespace quillet::phone
