/*
 * Feeds sequences of outcomes to ApprovalFlow and compares the lines, waits and expiries it asks
 * for, then checks how Pending numbers its requests and delivers decisions to them. The flow does
 * no waiting itself: it only names a duration, so hours pass here in no time. What differs between
 * the two kinds of flow is mainly what the client is told when the user gives no decision.
 */
#include "app/bridge/approval_flow.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tests/support/fake_page.hpp"

namespace quillet::bridge {
namespace {

using enum ApprovalSignal::Kind;
using testing::ElementsAre;

const WaitOutcome kAck = ApprovalSignal{ack};
const WaitOutcome kPhone = ApprovalSignal{phone_held};
const WaitOutcome kDecline = ApprovalSignal{decline};

WaitOutcome says(std::string text) {
    return ApprovalSignal{answer, std::move(text)};
}

// One run of a fresh flow: the outcomes go in, in order, and the other two fields are what must
// come of them.
struct Story {
    std::vector<WaitOutcome> outcomes;
    /// Every line written, wait begun and expiry told.
    std::string steps;
    std::string last_logged;
};

void expect_stories(ApprovalFlow::Kind kind, const std::vector<Story>& stories) {
    for (const Story& story : stories) {
        test::RecordingLog log;
        ApprovalFlow flow(kind, "7-1", {}, log);
        std::vector<std::string> steps;
        for (const WaitOutcome& outcome : story.outcomes) {
            // One step can carry an expiry, a line and a wait together, and they are told in that
            // order. The count is in milliseconds, so 108000 becomes "108s".
            const FlowStep step = flow.advance(outcome);
            if (step.expired) steps.push_back("expired");
            if (!step.line.empty()) steps.push_back(step.line);
            if (step.wait) steps.push_back(fmt::format("{}s", step.wait->count() / 1000));
        }
        EXPECT_EQ(join(steps, " "), story.steps) << story.last_logged;
        // Only the last logged line is compared, without the prefix that holds the request's id.
        EXPECT_EQ(log.lines().back(), "hook id=7-1 " + story.last_logged) << story.steps;
    }
}

// Without an answer the client gets no decision line, and the terminal takes over. The first
// acknowledgement starts the 108 second wait; a second one ends the request as if time had run
// out. Holding for the phone writes "pending" and extends the wait to four hours, but a second
// hold expires the request.
TEST(ApprovalFlow, APermissionRequestGetsALineOnlyFromAnAnswer) {
    expect_stories(ApprovalFlow::Kind::permission,
                   {
                       {{says("allow")}, "allow", "answered allow"},
                       {{kAck}, "108s", "shown on the island"},
                       {{kAck, says(R"({"answers":{}})")}, R"(108s {"answers":{}})", "answered a question"},
                       {{kAck, kPhone, says("always")}, "108s pending 14400s always", "answered always"},
                       {{TimedOut()}, "expired", "island never acknowledged — terminal takes over"},
                       {{kDecline}, "expired", "not shown — terminal takes over"},
                       {{kAck, kDecline}, "108s expired", "released without a decision"},
                       {{kAck, TimedOut()}, "108s expired", "timed out — terminal takes over"},
                       {{kAck, kAck}, "108s expired", "timed out — terminal takes over"},
                       {{kPhone, TimedOut()}, "pending 14400s expired", "timed out — terminal takes over"},
                       {{kPhone, kPhone}, "pending 14400s expired", "waits for the phone"},
                       {{kAck, ClientGone()}, "108s expired", "answered elsewhere"},
                   });
}

// Here the acknowledgement already writes "pending". Whatever ends the wait without allow or deny
// writes "ask", even the answer "always", which this kind does not accept. Only a client that has
// gone gets no line, as nobody would read it.
TEST(ApprovalFlow, AntigravityIsToldToAskUnlessTheUserAllowsOrDenies) {
    expect_stories(ApprovalFlow::Kind::antigravity,
                   {
                       {{kAck, says("allow")}, "pending 110s allow", "answered allow"},
                       {{says("deny")}, "deny", "answered deny"},
                       {{says("always")}, "expired ask", "answered ask"},
                       {{TimedOut()}, "expired ask", "answered ask"},
                       {{kAck, TimedOut()}, "pending 110s expired ask", "answered ask"},
                       {{kAck, kAck}, "pending 110s expired ask", "answered ask"},
                       {{kAck, kPhone}, "pending 110s expired ask", "answered ask"},
                       {{kAck, ClientGone()}, "pending 110s expired", "answered elsewhere"},
                   });
}

TEST(Pending, OnlyTheFirstDecisionReachesARequestAndAnUnknownWordDenies) {
    test::FakePage page;
    // The number given here becomes the first half of the ids, and a count from 1 the second.
    Pending pending(7312, page.log);
    pending.register_commands(page.commands);
    std::vector<std::string> heard;
    const auto hear = [&](const ApprovalSignal& signal) { heard.push_back(signal.text); };
    ASSERT_EQ(pending.add(hear), "7312-1");
    ASSERT_EQ(pending.add(hear), "7312-2");

    // The capital letter makes "Allow" an unknown word, so "deny" is delivered. That uses up the
    // request, and the correct word that follows finds nothing waiting.
    page.call("approval_decision", {{"requestId", "7312-1"}, {"decision", "Allow"}});
    page.call("approval_decision", {{"requestId", "7312-1"}, {"decision", "allow"}});
    EXPECT_EQ(page.log.lines().back(), "reply for id=7312-1 — no pending request");
    EXPECT_FALSE(pending.is_waiting("7312-1"));

    // Answers that are not an object are refused with an error, and the request stays open for a
    // proper reply.
    EXPECT_NE(page.error_of("approval_answer", {{"requestId", "7312-2"}, {"answers", "allow"}}), "");
    EXPECT_TRUE(pending.is_waiting("7312-2"));
    page.call("approval_answer", {{"requestId", "7312-2"}, {"answers", {{"Which?", "a\nb"}}}});

    EXPECT_THAT(heard, ElementsAre("deny", R"({"answers":{"Which?":"a\nb"}})"));
}

}  // namespace
}  // namespace quillet::bridge
