#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace quillet {

using WallTime = std::chrono::system_clock::time_point;
using SteadyTime = std::chrono::steady_clock::time_point;

/// The time, given to whatever needs it so that a test can move it by hand. Any thread.
class Clock {
public:
    virtual ~Clock() = default;

    /// For what is stored or shown. It jumps when the user sets the clock.
    [[nodiscard]] virtual WallTime wall() const = 0;

    /// For time-outs and intervals. It never goes back.
    [[nodiscard]] virtual SteadyTime steady() const = 0;

    /// Milliseconds since 1970-01-01 UTC; 0 for a clock set before that.
    [[nodiscard]] std::int64_t now_ms() const {
        const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(wall().time_since_epoch());
        return std::max<std::int64_t>(since_epoch.count(), 0);
    }
};

/// The machine's own time. Windows only.
class SystemClock final : public Clock {
public:
    [[nodiscard]] WallTime wall() const override;
    [[nodiscard]] SteadyTime steady() const override;
};

}  // namespace quillet
