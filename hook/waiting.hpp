// How Quillet's answer is read, and how long an agent is kept waiting for it. An answer is empty when there is none.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.hpp"

namespace quillet::hook {

/// Each wait outlasts Quillet's own limit for the same step, and ends before the agent's time-out for the hook.
struct WaitPolicy {
    std::chrono::seconds first_wait;
    std::chrono::seconds wait_after_pending;
    bool reads_reply;

    bool operator==(const WaitPolicy&) const = default;
};

/// `event` is canonical.
[[nodiscard]] WaitPolicy wait_policy(std::string_view agent, std::string_view event);

/// The first line that is not "pending", trimmed. `read_some` blocks for more bytes, and returns none at their end.
[[nodiscard]] std::string read_reply(const std::function<std::string()>& read_some,
                                     const std::function<void()>& on_pending);

/// What the thread on the pipe tells the waiting one.
struct ReplyEvent {
    bool keep_waiting = false;  ///< Quillet wrote "pending". Otherwise the exchange is over.
    std::string answer;
};

struct WaitSources {
    const Clock& clock;
    /// Absent when nothing came in that time.
    std::function<std::optional<ReplyEvent>(std::chrono::milliseconds timeout)> next_event;
    std::function<bool()> agent_has_ended;
};

/// Blocks until the exchange is over, the policy's time is up or the agent has ended.
[[nodiscard]] std::string wait_for_reply(const WaitPolicy& policy, const WaitSources& sources);

}  // namespace quillet::hook
