/*
 * Checks that a hundred crashes 15 s apart are all tolerated, while after a quiet hour the sixth
 * crash in quick succession is refused.
 */
#include "app/host/crash_budget.hpp"

#include <gtest/gtest.h>

namespace quillet::host {
namespace {

using namespace std::chrono_literals;

TEST(CrashBudget, OutlastsRareCrashesButNotALoop) {
    CrashBudget budget;
    CrashBudget::Time now;
    for (int crash = 0; crash < 100; ++crash) {
        EXPECT_TRUE(budget.spend(now += 15s));
    }
    now += 1h;
    for (int crash = 0; crash < 5; ++crash) {
        EXPECT_TRUE(budget.spend(now += 1s));
    }
    EXPECT_FALSE(budget.spend(now += 1s));
}

}  // namespace
}  // namespace quillet::host
