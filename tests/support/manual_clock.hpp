#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "base/clock.hpp"

namespace quillet {

/// A clock that stands still until a test moves it. Any thread.
class ManualClock final : public Clock {
public:
    static constexpr std::int64_t kDefaultStartMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

    explicit ManualClock(std::int64_t unix_ms = kDefaultStartMs) : wall_ms_(unix_ms) {}

    [[nodiscard]] WallTime wall() const override { return WallTime(std::chrono::milliseconds(wall_ms_.load())); }
    [[nodiscard]] SteadyTime steady() const override {
        return SteadyTime(std::chrono::milliseconds(steady_ms_.load()));
    }

    void advance(std::chrono::milliseconds time) {
        wall_ms_ += time.count();
        steady_ms_ += time.count();
    }

    /// As when the user sets the clock: steady time is not affected.
    void set_wall(std::int64_t unix_ms) { wall_ms_ = unix_ms; }

private:
    std::atomic<std::int64_t> wall_ms_;
    std::atomic<std::int64_t> steady_ms_ = 1'000'000'000;  // Far from zero, which callers may read as "never".
};

}  // namespace quillet
