/*
 * Moves one request from state to state: each call of advance takes the outcome of a wait and
 * returns what the connection does next. The two kinds differ when no decision comes, as a
 * permission request then ends without a line, while Antigravity is told "ask" unless its client
 * has gone. A step without a wait ends the request, so the caller goes on only while there is one.
 */
#include "app/bridge/approval_flow.hpp"

namespace quillet::bridge {
namespace {

using enum ApprovalSignal::Kind;

constexpr std::string_view kTimedOut = "timed out — terminal takes over";

}  // namespace

FlowStep ApprovalFlow::advance(const WaitOutcome& outcome) {
    if (std::holds_alternative<ClientGone>(outcome)) return given_up("answered elsewhere");
    const auto* const signal = std::get_if<ApprovalSignal>(&outcome);
    return kind_ == Kind::permission ? advance_permission(signal) : advance_antigravity(signal);
}

FlowStep ApprovalFlow::advance_permission(const ApprovalSignal* signal) {
    const bool shown = state_ != State::awaiting_ack;
    if (!signal) return given_up(shown ? kTimedOut : "island never acknowledged — terminal takes over");
    switch (signal->kind) {
        // An answer counts in every state, even when it overtakes the acknowledgement.
        case answer: return answered(signal->text);
        case decline: return given_up(shown ? "released without a decision" : "not shown — terminal takes over");
        case ack:
            if (shown) return given_up(kTimedOut);
            state_ = State::awaiting_decision;
            // Whoever reads the log learns here, and not only from the absence of a line, that the card is up.
            log_.write_log("hook id={} shown on the island", id_);
            // No line goes out here, so the agent's side hears nothing until there is a decision
            // or the phone takes hold of the request.
            return {.wait = limits_.decision};
        case phone_held:
            if (state_ == State::phone_wait) break;
            state_ = State::phone_wait;
            log_.write_log("hook id={} waits for the phone", id_);
            // An interim line: as a wait comes with it, the request stays open and the real answer
            // follows as a later line.
            return {.line = "pending", .wait = limits_.phone_decision};
    }
    return {.expired = true};
}

FlowStep ApprovalFlow::advance_antigravity(const ApprovalSignal* signal) {
    const bool shown = state_ != State::awaiting_ack;
    if (!signal) {
        if (shown) log_.write_log("hook id={} timed out — Antigravity asks", id_);
    } else if (signal->kind == ack && !shown) {
        state_ = State::awaiting_decision;
        return {.line = "pending", .wait = limits_.antigravity_decision};
    } else if (signal->kind == answer && (signal->text == "allow" || signal->text == "deny")) {
        return answered(signal->text);
    }
    FlowStep step = answered("ask");
    // The reply alone would leave the request standing on the page, so the step also reports that
    // it ended undecided.
    step.expired = true;
    return step;
}

FlowStep ApprovalFlow::answered(const std::string& text) {
    // What the user answered to a question stays out of the log.
    log_.write_log("hook id={} answered {}", id_, text.starts_with('{') ? "a question" : text);
    return {.line = text};
}

FlowStep ApprovalFlow::given_up(std::string_view reason) {
    log_.write_log("hook id={} {}", id_, reason);
    return {.expired = true};
}

}  // namespace quillet::bridge
