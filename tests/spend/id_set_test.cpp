#include "app/spend/id_set.hpp"

#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

namespace quillet::spend {
namespace {

// Through every growth, each id is new exactly once, whether it is a hash, a small number, the largest, or zero.
TEST(IdSet, TellsEachIdNewOnceThroughEveryGrowth) {
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> ids = {0, 1, 2, UINT64_MAX, UINT64_MAX - 1};
    for (int at = 0; at < 200'000; ++at) {
        ids.push_back(at % 3 == 0 ? static_cast<std::uint64_t>(at) : random());
    }
    IdSet set;
    std::unordered_set<std::uint64_t> known;
    for (const std::uint64_t id : ids) {
        ASSERT_EQ(set.insert(id), known.insert(id).second) << id;
    }
    for (const std::uint64_t id : ids) {
        ASSERT_FALSE(set.insert(id)) << id;
    }
}

}  // namespace
}  // namespace quillet::spend
