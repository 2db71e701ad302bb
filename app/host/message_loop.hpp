#pragma once

#include <deque>
#include <optional>

#include "app/core/log.hpp"
#include "app/core/main_thread.hpp"
#include "app/platform/window.hpp"
#include "base/guarded.hpp"

namespace quillet::host {

/// The main thread's message loop. Jobs travel as window messages, so they keep running while a menu, a dialog or a
/// drag pumps messages in a loop of its own, even one that a job opened. An exception that leaves a job is logged.
///
/// It outlives every thread that posts to it; jobs that have not run by its end are dropped.
class MessageLoop final : public MainThread {
public:
    /// Makes the calling thread the main thread. Failure is fatal.
    explicit MessageLoop(Log& log);

    void post(Job job) override;

    /// Dispatches messages until `quit`, and returns its status.
    [[nodiscard]] int run();

    /// Ends `run`, and any modal loop inside it, after the jobs posted so far. Any thread may call.
    void quit(int status);

private:
    struct Queue {
        std::deque<Job> jobs;
        /// There is at most one wake-up message, because Windows limits the length of a message queue.
        bool wake_up_posted = false;
    };

    void wake_up(Queue& queue) const;
    [[nodiscard]] Job take_job();
    void run_next_job();

    Log& log_;
    Guarded<Queue> queue_;
    std::optional<int> exit_status_;
    Window window_;
};

}  // namespace quillet::host
