#include "hook/waiting.hpp"

#include <algorithm>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "hook/agents.hpp"

namespace quillet::hook {
namespace {

using namespace std::chrono_literals;

constexpr WaitPolicy kToolCheckWait{.first_wait = 3s, .wait_after_pending = 115s, .reads_reply = true};
constexpr WaitPolicy kPermissionWait{.first_wait = 110s, .wait_after_pending = 14'410s, .reads_reply = true};
constexpr WaitPolicy kDeliveryWait{.first_wait = 2s, .wait_after_pending = 2s, .reads_reply = false};

constexpr auto kAgentCheckInterval = 100ms;
constexpr std::string_view kPending = "pending";

std::string line_text(std::string_view bytes) {
    return std::string(trim(lossy_utf8(bytes)));
}

}  // namespace

WaitPolicy wait_policy(std::string_view agent, std::string_view event) {
    if (is_agy_pre_tool(agent, event)) return kToolCheckWait;
    if (event == kPermissionRequest && waits_on_permission(agent)) return kPermissionWait;
    return kDeliveryWait;
}

std::string read_reply(const std::function<std::string()>& read_some, const std::function<void()>& on_pending) {
    std::string bytes;
    for (std::string chunk = read_some(); !chunk.empty(); chunk = read_some()) {
        for (const char byte : chunk) {
            bytes += byte;
            if (byte != '\n') continue;
            std::string line = line_text(bytes);
            if (line != kPending) return line;
            bytes.clear();
            on_pending();
        }
    }
    std::string rest = line_text(bytes);
    return rest == kPending ? std::string() : rest;
}

std::string wait_for_reply(const WaitPolicy& policy, const WaitSources& sources) {
    SteadyTime deadline = sources.clock.steady() + policy.first_wait;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - sources.clock.steady());
        if (left <= 0ms) return {};
        if (const std::optional<ReplyEvent> event = sources.next_event(std::min(left, kAgentCheckInterval))) {
            if (!event->keep_waiting) return event->answer;
            deadline = sources.clock.steady() + policy.wait_after_pending;
        } else if (sources.agent_has_ended()) {
            return {};
        }
    }
}

}  // namespace quillet::hook
