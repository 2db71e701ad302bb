#include "app/spend/in_order.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quillet::spend {
namespace {

// A long item first, still being read while many small ones come after it: those that are read ahead hold their
// records until it is counted, and the threads stop taking more once they hold too many.
TEST(InOrder, SmallItemsReadAheadOfALongOneHoldNoMoreThanTheBound) {
    constexpr std::size_t kHelpers = 3;
    constexpr std::size_t kMostHeld = 64;
    constexpr std::size_t kItems = 401;
    constexpr std::size_t kRecordsEach = 10;

    std::mutex mutex;
    std::condition_variable changed;
    std::size_t waits = 0;
    std::size_t small_read = 0;
    std::size_t held = 0;
    std::size_t most_held = 0;
    std::vector<std::size_t> counted;
    const InOrderSteps steps{
        .read = [&](std::size_t item, std::size_t, Reading&) -> std::size_t {
            std::unique_lock lock(mutex);
            if (item == 0) {
                // The others either stop or read everything while it lasts.
                changed.wait(lock, [&] { return waits == kHelpers || small_read == kItems - 1; });
                return 0;
            }
            ++small_read;
            held += kRecordsEach;
            most_held = std::max(most_held, held);
            changed.notify_all();
            return kRecordsEach;
        },
        .count =
            [&](std::size_t item) {
                const std::lock_guard lock(mutex);
                held -= item == 0 ? 0 : kRecordsEach;
                counted.push_back(item);
            },
        .waits =
            [&] {
                const std::lock_guard lock(mutex);
                ++waits;
                changed.notify_all();
            },
    };
    std::vector<std::jthread> threads;
    read_in_order(kItems, {kHelpers, [&](Job job) { threads.emplace_back(std::move(job)); }}, kMostHeld, steps);
    threads.clear();

    EXPECT_LE(most_held, kMostHeld + (kHelpers + 1) * kRecordsEach);
    ASSERT_EQ(counted.size(), kItems);
    for (std::size_t item = 0; item < kItems; ++item) {
        ASSERT_EQ(counted[item], item);
    }
}

}  // namespace
}  // namespace quillet::spend
