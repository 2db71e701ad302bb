// When a line pings, when it is given up, and when it is tried again.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.hpp"

namespace quillet::phone {

/// Keeps one connection alive, and tells when it no longer is.
class Pulse {
public:
    explicit Pulse(SteadyTime now) : heard_(now), pinged_(now) {}

    void heard(SteadyTime now) { heard_ = now; }
    [[nodiscard]] bool dead(SteadyTime now) const;
    /// True when a ping is due, which then counts as sent.
    [[nodiscard]] bool take_ping(SteadyTime now);
    /// How long neither of the two will change by itself.
    [[nodiscard]] std::chrono::milliseconds rest(SteadyTime now) const;

private:
    SteadyTime heard_;
    SteadyTime pinged_;
};

/// The attempts to connect one line since it last stood for a while.
class Attempts {
public:
    void connection_lasted(std::chrono::steady_clock::duration time);
    /// Whether the error is worth a line in the log: not when it is the last one again.
    [[nodiscard]] bool is_news(std::string_view error);
    /// Counts an attempt, and gives the wait before the next. `random` spreads the computers that lost one relay.
    [[nodiscard]] std::chrono::milliseconds line_backoff(std::uint8_t random);

private:
    std::size_t count_ = 0;
    std::string last_error_;
};

}  // namespace quillet::phone
