// How busy the processor and the graphics cards are. Both are rates, and so need two samples some time apart.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/clock.hpp"

namespace quillet::system {

using Pause = std::function<void(std::chrono::milliseconds)>;

/// Summed over all processors since Windows started, in any one unit.
struct CpuTimes {
    std::uint64_t idle;
    std::uint64_t total;
};

/// Any thread; calls take turns.
class CpuSampler {
public:
    using Read = std::function<std::optional<CpuTimes>()>;

    CpuSampler(const Clock& clock, Pause pause, Read read)
        : clock_(clock), pause_(std::move(pause)), read_(std::move(read)) {}

    /// In per cent, since the last call. When there was none lately, it measures for a quarter of a second.
    [[nodiscard]] double cpu_load();

private:
    const Clock& clock_;
    const Pause pause_;
    const Read read_;
    std::mutex mutex_;
    std::optional<CpuTimes> last_;
    SteadyTime sampled_at_;
};

/// One process's use of one graphics engine.
struct EngineUse {
    /// Such as "pid_1234_luid_0x00000000_0x0000D1A7_phys_0_eng_0_engtype_3D".
    std::string instance;
    double percent;
};

/// The load of the busiest type of engine on any one adapter, from 0 to 100.
[[nodiscard]] double busiest_engine(std::span<const EngineUse> uses);

/// Open counters of the graphics engines.
class GpuQuery {
public:
    virtual ~GpuQuery() = default;

    /// The use since the last sample, or since the opening.
    [[nodiscard]] virtual std::optional<std::vector<EngineUse>> sample() = 0;
};

/// Keeps the counters open, which is costly to do, for as long as they are asked for. Any thread.
class GpuCounter {
public:
    /// Gives null when the computer has no such counters.
    using Open = std::function<std::unique_ptr<GpuQuery>()>;

    GpuCounter(const Clock& clock, Pause pause, Open open)
        : clock_(clock), pause_(std::move(pause)), open_(std::move(open)) {}

    /// Call before `gpu_load`. True when this call opened the counters: the caller then sees to it that
    /// `close_if_unused` is called. After a failure it tries again once a minute.
    [[nodiscard]] bool open();

    /// In per cent. Just after the opening it waits, for a fifth of a second at most.
    [[nodiscard]] std::optional<double> gpu_load();

    /// Closes counters that nobody has asked for in ten seconds. While they stay open, says when to call again.
    [[nodiscard]] std::optional<std::chrono::milliseconds> close_if_unused();

    void close();

private:
    const Clock& clock_;
    const Pause pause_;
    const Open open_;
    std::mutex mutex_;
    std::unique_ptr<GpuQuery> query_;
    std::optional<SteadyTime> failed_at_;
    SteadyTime sampled_at_;
    SteadyTime asked_at_;
    std::optional<double> load_;
};

}  // namespace quillet::system
