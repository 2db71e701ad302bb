/*
 * Puts the rules of the line to a phone to the test with no network: which frames open or get
 * sealed, how long to wait and when to give up, which relay to reach, and what is remembered of an
 * app's stay. The Keying tests share one LineProtocol, and meet() has to run before it can seal or
 * open anything, since that is where both ends get their keys. Time is passed in as an argument or
 * comes from a manual clock, so nothing here really waits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/phone/line/line_timing.hpp"
#include "app/phone/line/presence.hpp"
#include "app/phone/line/relay_finder.hpp"
#include "tests/phone/toy_line.hpp"
#include "tests/support/manual_clock.hpp"
#include "tests/support/recording.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

struct Keying : Test {
    // Announces the peer, builds the app's end from the line's reply and hands the app's hi back.
    // Both directions then count from 1 under new keys. The peer's arrival alone gives here ==
    // false, because the app only counts as here once a frame of its own has opened.
    toy::App meet() {
        const LineProtocol::Step step = line.on_text(R"({"peer":true})");
        EXPECT_EQ(step.here, false);
        const toy::App app(step.reply.value());
        std::ignore = line.on_text(app.hi());
        return app;
    }

    // No frame can mean two things: an error, as for a value that is too long, or an empty
    // optional while there are no keys. The error is unwrapped here, so tests compare with nullopt
    // for the second case.
    std::optional<std::string> sealed(const Json& value) { return line.seal(value).value(); }

    LineProtocol line{toy::kCipher, toy::kSecret};
};

TEST_F(Keying, NothingPassesWithoutKeysAndTheFirstFrameBringsTheAppHere) {
    // This app is built on a made-up hi and not on a reply of the line, so none of its messages
    // belongs to an exchange that the line began.
    const toy::App early(R"({"hi":"AAAAAAAAAAAAAAAAAAAAAA"})");
    for (const std::string& text : {early.hi(), std::string("pong"), std::string("{"), std::string(R"({"peer":1})")}) {
        const LineProtocol::Step step = line.on_text(text);
        EXPECT_FALSE(step.here || step.reply) << text;
    }
    EXPECT_FALSE(line.on_binary(early.frame(1, "1"))->ask);
    EXPECT_EQ(sealed(1), std::nullopt);

    const toy::App app(*line.on_text(R"({"peer":true})").reply);
    // An unusable hi gives no keys, yet it does not spoil the exchange: the app's proper hi is
    // still taken afterwards.
    std::ignore = line.on_text(R"({"hi":"c2hvcnQ"})");
    EXPECT_EQ(sealed(1), std::nullopt);
    std::ignore = line.on_text(app.hi());

    // Only the first opened frame reports here; the second leaves it empty, so callers hear of an
    // arrival once.
    const auto first = line.on_binary(app.frame(1, R"({"do":"state"})"));
    EXPECT_EQ(first->here, true);
    EXPECT_EQ(write_json(first->ask.value()), R"({"do":"state"})");
    EXPECT_EQ(line.on_binary(app.frame(2, "null"))->here, std::nullopt);
    // Each direction has its own counter: two frames have come in, but the first one out is still
    // number 1.
    EXPECT_EQ(sealed(7), app.frame(1, "7", "to-phone"));

    // When the peer leaves, the keys go with it. Frame 3 would have been next in order and still
    // yields no ask.
    EXPECT_EQ(line.on_text(R"({"peer":false})").reply, std::nullopt);
    EXPECT_FALSE(line.on_binary(app.frame(3, "1"))->ask);
    EXPECT_EQ(sealed(1), std::nullopt);
}

TEST_F(Keying, ARepeatedHiResetsNeitherCounter) {
    const toy::App app = meet();
    ASSERT_TRUE(line.on_binary(app.frame(1, "1")));
    ASSERT_TRUE(sealed(1));

    // If a repeated hi restarted the counters, frame 1 could be played a second time, and a new
    // value would be sealed under a number that is already used.
    std::ignore = line.on_text(app.hi());

    EXPECT_EQ(sealed(2), app.frame(2, "2", "to-phone"));
    EXPECT_FALSE(line.on_binary(app.frame(1, "1")));
}

TEST_F(Keying, OnlyThePhonesNextFrameOpens) {
    const toy::App earlier = meet();
    // In order: a skipped number, a frame of the other direction, one changed byte, a frame cut to
    // 23 bytes, a sealed text that is not JSON, nothing at all, and a frame under the keys of an
    // earlier meeting.
    const std::function<std::string(const toy::App&)> forgeries[] = {
        [](auto& app) { return app.frame(2, "1"); },
        [](auto& app) { return app.frame(1, "1", "to-phone"); },
        [](auto& app) { return app.frame(1, "1").replace(8, 1, "2"); },
        [](auto& app) { return app.frame(1, "").substr(0, 23); },
        [](auto& app) { return app.frame(1, "no JSON"); },
        [](auto&) { return ""; },
        [&](auto&) { return earlier.frame(1, "1"); },
    };
    for (const auto& forge : forgeries) {
        // Each forgery gets a new meeting, so frame 1 is expected every time and one refusal
        // cannot be the cause of the next.
        const auto step = line.on_binary(forge(meet()));
        ASSERT_FALSE(step) << &forge - forgeries;
        EXPECT_EQ(step.error().text, "something on the line was not from the phone");
    }
}

TEST_F(Keying, AValueThatIsTooLongUsesUpNoCounter) {
    const toy::App app = meet();
    // The two bytes left over are for the quotes that JSON puts around the text. One more letter
    // makes 255937 bytes with quotes, one above the limit; the frame sealed after that refusal
    // still has number 1.
    const std::string longest(kMostSaidBytes - 2, 'x');

    EXPECT_EQ(line.seal(longest + "x").error().text, "255937 bytes are too many");
    EXPECT_TRUE(sealed(longest) == app.frame(1, '"' + longest + '"', "to-phone"));
}

TEST(LinePulse, AnAnsweredLineLivesOnAndASilentOneDies) {
    SteadyTime now{1h};
    Pulse pulse(now);
    for (int round = 0; round < 3; ++round) {
        EXPECT_FALSE(pulse.take_ping(now));
        EXPECT_EQ(pulse.rest(now), 50s);
        now += 50s;
        EXPECT_TRUE(!pulse.dead(now) && pulse.take_ping(now));
        // Being heard starts the 50 seconds anew; without it the next round would find a ping
        // outstanding instead of a full rest.
        pulse.heard(now);
    }
    // This ping stays unanswered. The line still lives 25 s later, 75 s after it was last heard,
    // and is dead once rest() has run out, so a caller that sleeps for just that long finds it
    // dead on waking. Past that point rest() stays at zero and does not go negative.
    EXPECT_TRUE(pulse.take_ping(now += 50s));
    EXPECT_FALSE(pulse.dead(now + 25s));
    EXPECT_TRUE(pulse.dead(now + pulse.rest(now)));
    EXPECT_EQ(pulse.rest(now + 1h), 0s);
}

TEST(LineAttempts, WaitLongerAndRepeatNoErrorUntilAConnectionLasts) {
    Attempts attempts;
    EXPECT_TRUE(attempts.is_news("down"));
    // A connection of exactly 60 s does not count as lasting, so the waits keep growing up to 180
    // s and stay there.
    for (const auto wait : {1s, 3s, 8s, 20s, 45s, 90s, 180s, 180s}) {
        attempts.connection_lasted(60s);
        EXPECT_EQ(attempts.line_backoff(0), wait);
        EXPECT_FALSE(attempts.is_news("down"));
    }
    // One second more starts everything over. The argument spreads the waits: 0 adds nothing,
    // while 255 adds 510 ms to the first second.
    attempts.connection_lasted(61s);
    EXPECT_EQ(attempts.line_backoff(255), 1510ms);
    EXPECT_TRUE(attempts.is_news("down"));
}

// Both callbacks read the members when they are called, so a test can change the variable or the
// reply between two calls of find().
struct FindingTheRelay : Test {
    std::optional<std::string> variable;
    HttpsResponse reply{200, R"({"relay":"Relay.Example"})"};
    ManualClock clock;
    RelayFinder finder{"service", [this](const HttpsRequest&) { return reply; },
                       [this](std::string_view) { return variable; }, clock};
};

TEST_F(FindingTheRelay, OnlyLoopbackIsReachedWithoutTls) {
    const std::pair<const char*, const char*> accepted[] = {
        {"127.0.0.1:8787", "127.0.0.1"}, {"127.255.0.9:8787", "127.255.0.9"},  {"[::1]:8787", "::1"},
        {"[::1%4]:8787", "::1"},         {"[0:0:0:0:0:0:0:0001]:8787", "::1"},
    };
    for (const auto& [text, host] : accepted) {
        variable = text;
        EXPECT_EQ(finder.find().value(), (RelayTarget{host, 8787, false})) << text;
    }
    // A refused value is no error: find() goes on as if the variable were not set and takes the
    // service's answer, with the name in small letters, port 443 and TLS.
    for (const char* text : {"192.168.0.2:80", "localhost:80", "127.0.0.1", "127.0.0.1:65536", "127.0.0.1:+80",
                             "127.0.0.1.evil.example:80", "127.0.0.256:80", "127.0.0.1:80/", "[::11]:80", "[1::1]:80",
                             "[::1%eth]:80", "::1:80", "[]:80", ":80"}) {
        variable = text;
        EXPECT_EQ(finder.find().value(), (RelayTarget{"relay.example", 443, true})) << text;
    }
}

TEST_F(FindingTheRelay, AGoodAnswerIsKeptForSixHours) {
    ASSERT_TRUE(finder.find().value());
    // A 404 means that there is no relay, which is a successful but empty answer. It shows up only
    // at the full six hours, as the earlier answer is used until then.
    reply.status = 404;
    clock.advance(6h - 1s);
    EXPECT_TRUE(finder.find().value());
    clock.advance(1s);
    EXPECT_FALSE(finder.find().value());

    const auto naming = [](const std::string& host) { return HttpsResponse{200, write_json(Json{{"relay", host}})}; };
    // The third name is 200 characters long. The clock stands still in this loop, so the test also
    // needs the empty answer and the failures not to be kept.
    for (const HttpsResponse& bad : {naming("relay"), naming("a.b/c"), naming("a." + std::string(198, 'b')),
                                     HttpsResponse{200, "<html>"}, HttpsResponse{500, naming("a.b").body}}) {
        reply = bad;
        EXPECT_EQ(finder.find().error().text, "service does not say where the relay is") << bad.body;
    }
}

TEST(LinePresence, WhatWasSeenIsBoundedAndCountsForOneStayOnly) {
    test::RecordingEvents events;
    Presence presence("p", events);
    presence.set_here(false);
    presence.set_here(true);
    // An id of 201 characters is dropped and takes no place: all of the first 500 short ones still
    // fit, and number 501 does not.
    presence.note_seen(std::string(201, 'x'));
    for (int id = 1; id <= 501; ++id)
        presence.note_seen(std::to_string(id));
    EXPECT_TRUE(presence.has_seen("500"));
    EXPECT_FALSE(presence.has_seen("501"));

    // Leaving ends the stay, so "500" is forgotten on return. tell_if_here() adds no event while
    // the app is away.
    presence.set_here(false);
    presence.tell_if_here();
    presence.set_here(true);
    EXPECT_FALSE(presence.has_seen("500"));
    // Retiring sends no event and is final: the later set_here(true) changes nothing, and the last
    // event stays the one of the second stay.
    presence.retire();
    presence.set_here(true);

    EXPECT_FALSE(presence.here());
    EXPECT_EQ(write_json(Json(events.payloads("remote-here"))),
              R"([{"phone":"p","here":true},{"phone":"p","here":false},{"phone":"p","here":true}])");
}

}  // namespace
}  // namespace quillet::phone
