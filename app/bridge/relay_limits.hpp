#pragma once

#include <chrono>

namespace quillet::bridge {

/// How long the relay waits. The hook helper's own waits, and the time-outs in the agents' hook entries, enclose these.
struct RelayLimits {
    using Duration = std::chrono::milliseconds;

    /// For the page to say that it shows a request.
    Duration acknowledgement = std::chrono::milliseconds(800);
    /// For the user, from the acknowledgement.
    Duration decision = std::chrono::seconds(108);
    Duration phone_decision = std::chrono::hours(4);
    Duration antigravity_decision = std::chrono::seconds(110);
    /// For the helper to confirm that the agent has a note.
    Duration hand_over = std::chrono::milliseconds(1500);
    /// For a client to send its request, or to take a line. No helper lives that long without a word from us.
    Duration stalled_client = std::chrono::minutes(2);
};

}  // namespace quillet::bridge
