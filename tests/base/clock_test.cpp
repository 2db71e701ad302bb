#include "base/clock.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(SystemClock, AgreesWithTheStandardLibraryOnTheEpoch) {
    using namespace std::chrono_literals;
    const WallTime before = std::chrono::system_clock::now();
    const WallTime now = SystemClock().wall();
    EXPECT_GT(now, before - 1min);
    EXPECT_LT(now, std::chrono::system_clock::now() + 1min);
}

}  // namespace
}  // namespace quillet
