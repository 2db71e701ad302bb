#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

namespace quillet::host {

/// Tells a browser that crashes now and then, and is worth restarting, from one that cannot run.
class CrashBudget {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// Counts a crash; false when it is one too many.
    [[nodiscard]] bool spend(Time now) {
        std::erase_if(crashes_, [now](Time crash) { return now - crash >= kPeriod; });
        crashes_.push_back(now);
        return crashes_.size() <= kCrashesPerPeriod;
    }

private:
    static constexpr std::size_t kCrashesPerPeriod = 5;
    static constexpr std::chrono::seconds kPeriod{60};

    std::deque<Time> crashes_;
};

}  // namespace quillet::host
