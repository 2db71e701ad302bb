/*
 * Checks the processor and graphics load against scripted samples and a clock that stands still.
 * The samplers wait through the fixture's pause, which moves that clock and adds up the time, so a
 * test runs without delay and can tell how long a sampler would have waited.
 */
#include "app/system/figures/load.hpp"

#include <cmath>
#include <deque>

#include <gtest/gtest.h>

#include "tests/support/manual_clock.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;
using std::nullopt;

struct Load : testing::Test {
    ManualClock clock;
    std::chrono::milliseconds paused{};
    Pause pause = [this](std::chrono::milliseconds time) {
        paused += time;
        clock.advance(time);
    };
};

TEST_F(Load, TheProcessorIsMeasuredSinceTheLastCallUnlessThatIsLongAgo) {
    std::deque<std::optional<CpuTimes>> samples;
    CpuSampler sampler(clock, pause, [&] {
        // at(0) throws when the sampler takes more samples than the step provides.
        const auto next = samples.at(0);
        samples.pop_front();
        return next;
    });
    const auto load_after = [&](std::chrono::milliseconds time, decltype(samples) next) {
        clock.advance(time);
        samples = next;
        paused = 0ms;
        const double load = sampler.cpu_load();
        return std::pair(load, static_cast<int>(paused.count()));
    };
    // The pairs are idle and total time. From {0, 0} to {75, 100} a quarter was busy; then 10 idle
    // of 100 gives 90. No progress gives 0, and idle time that runs backwards is capped at 100.
    // After 10 s the old sample is too old, so two new ones are taken 250 ms apart; a failed one
    // gives 0 and makes the next call start afresh.
    EXPECT_EQ(load_after(0s, {CpuTimes{0, 0}, CpuTimes{75, 100}}), std::pair(25.0, 250));
    EXPECT_EQ(load_after(9999ms, {CpuTimes{85, 200}}), std::pair(90.0, 0));
    EXPECT_EQ(load_after(0s, {CpuTimes{85, 200}}), std::pair(0.0, 0));
    EXPECT_EQ(load_after(1s, {CpuTimes{80, 300}}), std::pair(100.0, 0));
    EXPECT_EQ(load_after(10s, {CpuTimes{100, 400}, nullopt}), std::pair(0.0, 250));
    EXPECT_EQ(load_after(0s, {CpuTimes{100, 400}, CpuTimes{150, 500}}), std::pair(50.0, 250));
}

TEST_F(Load, GraphicsAddUpForEachAdapterAndTypeOfEngine) {
    const auto busiest = [](const std::vector<EngineUse>& uses) { return busiest_engine(uses); };
    // 20 and 25 add up to 45 across processes and engines, since adapter A and type 3D agree and
    // the #1 is ignored. B and Copy are sums of their own.
    EXPECT_EQ(busiest({{"pid_1_luid_A_eng_0_engtype_3D", 20},
                       {"pid_2_luid_A_eng_1_engtype_3D#1", 25},
                       {"pid_1_luid_B_eng_0_engtype_3D", 40},
                       {"pid_1_luid_A_eng_2_engtype_Copy", 30}}),
              45);
    // Names without an engine type share one sum, here 140, which is capped at 100.
    EXPECT_EQ(busiest({{"odd", 70}, {"pid_1_luid_A", 70}}), 100);
    EXPECT_EQ(busiest({{"odd", NAN}, {"odd", -5}, {"odd", 3}}), 3);
    EXPECT_EQ(busiest({}), 0);
}

/// Its load is the number of samples taken.
struct CountingQuery final : GpuQuery {
    std::optional<std::vector<EngineUse>> sample() override { return std::vector<EngineUse>{{"", ++samples}}; }
    double samples = 0;
};

TEST_F(Load, GraphicsCountersStayOpenWhileTheyAreAskedFor) {
    GpuCounter counter(clock, pause, [] { return std::make_unique<CountingQuery>(); });
    EXPECT_TRUE(counter.open());
    clock.advance(50ms);
    EXPECT_EQ(counter.gpu_load(), 1);
    clock.advance(100ms);
    EXPECT_EQ(counter.gpu_load(), 1);
    // The first load is asked for 50 ms after opening and waits 150 ms more. The second comes 100
    // ms later and gets the kept value.
    EXPECT_EQ(paused, 150ms);

    clock.advance(9900ms);
    // open() on an open counter returns false but renews its use, so 250 ms later 9750 ms of the
    // ten seconds are left.
    EXPECT_FALSE(counter.open());
    clock.advance(250ms);
    EXPECT_EQ(counter.close_if_unused(), 9750ms);
    EXPECT_EQ(counter.gpu_load(), 2);

    clock.advance(10s);
    EXPECT_EQ(counter.close_if_unused(), nullopt);
    EXPECT_TRUE(counter.open());
    EXPECT_EQ(counter.gpu_load(), 1);
}

TEST_F(Load, MissingGraphicsCountersAreTriedOnceAMinute) {
    int tries = 0;
    GpuCounter counter(clock, pause, [&] {
        ++tries;
        return nullptr;
    });
    // The waits add up to 0, 59, 60 and 61 s. Both calls in a round share a single try.
    for (const auto& [wait, expected] : {std::pair(0s, 1), std::pair(59s, 1), std::pair(1s, 2), std::pair(1s, 2)}) {
        clock.advance(wait);
        EXPECT_FALSE(counter.open());
        EXPECT_EQ(counter.gpu_load(), nullopt);
        EXPECT_EQ(tries, expected);
    }
}

}  // namespace
}  // namespace quillet::system
