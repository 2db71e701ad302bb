/*
 * Checks the main thread's loop: jobs posted from another thread run in order, run returns the
 * code given to quit, jobs go on inside a nested modal loop, and an exception is logged without
 * ending the loop.
 */
#include "app/host/message_loop.hpp"

#include <algorithm>
#include <thread>

#include <gmock/gmock.h>

#include "tests/support/recording.hpp"

namespace quillet::host {
namespace {

using testing::ElementsAre;

class MessageLoopTest : public testing::Test {
protected:
    ~MessageLoopTest() override {
        MSG left_over;
        // The tests share a thread, so a WM_QUIT left in its queue would end the next test's loop.
        PeekMessageW(&left_over, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    /// As a careless dialog would: WM_QUIT ends it and is not passed on.
    static void run_modal_loop() {
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
            DispatchMessageW(&message);
        }
    }

    test::RecordingLog log_;
    MessageLoop loop_{log_};
    std::vector<int> ran_;
};

TEST_F(MessageLoopTest, RunsMoreJobsThanAMessageQueueHoldsInOrder) {
    // Windows by default holds at most 10'000 posted messages per queue, so one message per job
    // would lose some.
    constexpr int kJobs = 10'100;
    std::jthread([&] {
        for (int job = 0; job < kJobs; ++job) {
            loop_.post([&, job] { ran_.push_back(job); });
        }
        loop_.quit(7);
    }).join();

    EXPECT_EQ(loop_.run(), 7);
    EXPECT_EQ(ran_.size(), kJobs);
    EXPECT_TRUE(std::ranges::is_sorted(ran_));
}

TEST_F(MessageLoopTest, GoesOnInsideAModalLoopAndAfterAnException) {
    loop_.post([&] {
        run_modal_loop();
        ran_.push_back(2);
    });
    loop_.post([] { throw std::runtime_error("broken"); });
    loop_.post([&] { ran_.push_back(1); });
    loop_.quit(3);

    EXPECT_EQ(loop_.run(), 3);
    // The first job blocks in the modal loop, where the later ones run, hence 1 before 2. That
    // loop swallows WM_QUIT, yet run must still return 3.
    EXPECT_THAT(ran_, ElementsAre(1, 2));
    EXPECT_THAT(log_.lines(), ElementsAre("main thread: broken"));
}

}  // namespace
}  // namespace quillet::host
