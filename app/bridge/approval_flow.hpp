// What becomes of a request between its "hook" event and its reply. No waiting and no I/O happens here.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/bridge/pending.hpp"
#include "app/bridge/relay_limits.hpp"

namespace quillet::bridge {

struct TimedOut {};
struct ClientGone {};
using WaitOutcome = std::variant<ApprovalSignal, TimedOut, ClientGone>;

/// What the connection is to do next, in the order of the members.
struct FlowStep {
    /// Tell the page that the request has ended without a decision.
    bool expired = false;
    /// The line for the client; none when empty.
    std::string line;
    /// How long to wait for the next outcome. Without it the request is over.
    std::optional<RelayLimits::Duration> wait;
};

/// One request. It begins with a wait of `RelayLimits::acknowledgement`, and logs why it ends.
class ApprovalFlow {
public:
    enum class Kind {
        /// Without a decision nothing is written, and the agent's own prompt takes over.
        permission,
        /// Always told "allow", "deny" or "ask".
        antigravity,
    };

    ApprovalFlow(Kind kind, std::string id, const RelayLimits& limits, Log& log)
        : kind_(kind), id_(std::move(id)), limits_(limits), log_(log) {}

    [[nodiscard]] FlowStep advance(const WaitOutcome& outcome);

private:
    enum class State { awaiting_ack, awaiting_decision, phone_wait };

    // A null signal is a time-out.
    FlowStep advance_permission(const ApprovalSignal* signal);
    FlowStep advance_antigravity(const ApprovalSignal* signal);

    FlowStep answered(const std::string& text);
    FlowStep given_up(std::string_view reason);

    const Kind kind_;
    const std::string id_;
    const RelayLimits limits_;
    Log& log_;
    State state_ = State::awaiting_ack;
};

}  // namespace quillet::bridge
