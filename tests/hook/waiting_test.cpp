/*
 * Checks how long a hook waits for an answer and how it reads one: the policy picked from agent
 * and event, the reply lines put together from byte chunks, and the wait itself. The wait runs on
 * a clock moved by hand, so hours pass at once and the return time can be compared to the
 * millisecond.
 */
#include "hook/waiting.hpp"

#include "tests/support/manual_clock.hpp"

namespace quillet::hook {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TEST(HookWaiting, OnlyADecisionIsWaitedFor) {
    const WaitPolicy delivery{2s, 2s, false};
    for (const char* agent : {"", "claude-desktop", "codex", "opencode", "copilot", "muse"}) {
        EXPECT_EQ(wait_policy(agent, "PermissionRequest"), (WaitPolicy{110s, 14'410s, true})) << agent;
        EXPECT_EQ(wait_policy(agent, "PreToolUse"), delivery) << agent;
    }
    for (const char* agent : {"gemini", "antigravity", "Codex"}) {
        EXPECT_EQ(wait_policy(agent, "PermissionRequest"), delivery) << agent;
    }
    // This agent is waited for at PreToolUse, not at PermissionRequest. Its upper-case name is
    // recognised, while "Codex" above gets the short policy.
    EXPECT_EQ(wait_policy("ANTIGRAVITY", "PreToolUse"), (WaitPolicy{3s, 115s, true}));
}

TEST(HookWaiting, TheAnswerIsTheFirstLineThatIsNotPending) {
    struct Case {
        std::vector<std::string> chunks;
        std::string answer;
        int pendings = 0;
    };
    // Lines and characters may be split between chunks: "pen", "ding\r", "\n" count as one
    // pending, and \xC3 with \xA7 becomes ç. An empty first line is already the answer, and an
    // unfinished "pending" at the end is neither an answer nor counted.
    const Case cases[] = {
        {{}, ""},
        {{"  allow\u00a0\r\n"}, "allow"},
        {{"pending\ndeny\nallow\n"}, "deny", 1},
        {{"pen", "ding\r", "\n\xC3", "\xA7\xFF", "\n"}, "ç\uFFFD", 1},
        {{"\nallow\n"}, ""},
        {{"allow"}, "allow"},
        {{"pending\n", "pending"}, "", 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.chunks));
        auto next = test.chunks.begin();
        int pendings = 0;
        // An empty chunk tells read_reply that the input has ended.
        EXPECT_EQ(read_reply([&] { return next == test.chunks.end() ? "" : *next++; }, [&] { ++pendings; }),
                  test.answer);
        EXPECT_EQ(pendings, test.pendings);
    }
}

TEST(HookWaiting, EndsWithTheExchangeTheTimeOrTheAgent) {
    const WaitPolicy policy{110s, 14'410s, true};
    const ReplyEvent pending{.keep_waiting = true};
    const ReplyEvent allow{.answer = "allow"};
    struct Case {
        std::vector<std::pair<milliseconds, ReplyEvent>> events;
        std::string answer;
        milliseconds returns_at;
        milliseconds agent_ends_at = milliseconds::max();
    };
    // The first limit runs from the start, the second from the pending event: 109'050 ms plus
    // 14'410 s. An event with neither answer nor keep_waiting ends the wait at once. In the last
    // case the agent ends at 5'001 ms and this is noticed at 5'100 ms, at the next check.
    const Case cases[] = {
        {{{5ms, {}}}, "", 5ms},
        {{{109'999ms, allow}}, "allow", 109'999ms},
        {{{110'001ms, allow}}, "", 110s},
        {{{1s, pending}, {20min, allow}}, "allow", 20min},
        {{{109'050ms, pending}}, "", 109'050ms + 14'410s},
        {{{1s, pending}, {1h, allow}}, "", 5'100ms, 5'001ms},
    };
    for (const Case& test : cases) {
        ManualClock clock(0);
        const auto now = [&] { return milliseconds(clock.now_ms()); };
        auto next = test.events.begin();
        const auto next_event = [&](milliseconds timeout) -> std::optional<ReplyEvent> {
            const bool comes = next != test.events.end() && next->first <= now() + timeout;
            // Time moves to the event or by the whole timeout; without this step a wait with no
            // events would not end.
            clock.advance(comes ? next->first - now() : timeout);
            return comes ? std::optional(next++->second) : std::nullopt;
        };
        EXPECT_EQ(wait_for_reply(policy, {clock, next_event, [&] { return now() >= test.agent_ends_at; }}),
                  test.answer);
        EXPECT_EQ(now().count(), test.returns_at.count());
    }
}

}  // namespace
}  // namespace quillet::hook
