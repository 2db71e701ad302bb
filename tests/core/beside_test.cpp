/*
 * Runs one piece of work through Beside while a helper comes at once on another thread, comes too
 * late, is not there, or cannot be asked. In each case the work must be done exactly once, and
 * finish must throw what the work threw.
 */
#include "app/core/beside.hpp"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace quillet {
namespace {

enum class Helper { at_once, afterwards, none, cannot_be_asked };

/// Runs the work as the helper comes, and tells what `finish` threw.
std::string finish_with(Helper comes, const std::function<void()>& work) {
    std::vector<Job> later;
    // Declared outside the block, the thread may outlive the Beside. It is joined before the
    // function returns, so the caller can read its counter without a race.
    std::jthread thread;
    const Helpers helpers{comes == Helper::none ? 0U : 1U, [&](Job job) {
                              if (comes == Helper::cannot_be_asked) throw std::runtime_error("no threads");
                              if (comes == Helper::at_once) thread = std::jthread(std::move(job));
                              if (comes == Helper::afterwards) later.push_back(std::move(job));
                          }};
    std::string thrown;
    {
        Beside beside(helpers, work);
        try {
            beside.finish();
        } catch (const std::exception& failure) {
            thrown = failure.what();
        }
    }
    // These jobs run after their Beside is gone and must then do nothing, or the count would be 2.
    for (Job& job : later) {
        job();
    }
    return thrown;
}

TEST(Beside, DoesTheWorkOnceWhereverItIsDoneAndThrowsWhatItThrew) {
    for (const Helper comes : {Helper::at_once, Helper::afterwards, Helper::none, Helper::cannot_be_asked}) {
        SCOPED_TRACE(static_cast<int>(comes));
        int done = 0;
        EXPECT_EQ(finish_with(comes, [&] { ++done; }), "");
        EXPECT_EQ(done, 1);
        EXPECT_EQ(finish_with(comes, [] { throw std::runtime_error("broken"); }), "broken");
    }
}

}  // namespace
}  // namespace quillet
