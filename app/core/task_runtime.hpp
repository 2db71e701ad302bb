#pragma once

#include <memory>

#include "app/core/job.hpp"
#include "app/core/log.hpp"

namespace asio {
class io_context;
}

namespace quillet {

/// Runs work off the main thread. Any thread may call. An exception that leaves a job is logged and goes no further.
/// Destruction drops the jobs that have not begun and waits for those that have.
class TaskRuntime {
public:
    explicit TaskRuntime(Log& log);
    ~TaskRuntime();

    /// Runs a job that does not block on one of the workers, of which there is one for each processor.
    void post(Job job);

    /// Runs a job that may block. The pool grows as needed, so no job waits for another, and shrinks when idle. Its
    /// threads are in no COM apartment: a job that needs one joins it with a guard.
    void post_blocking(Job job);

    /// The workers' context, for coroutines and overlapped I/O.
    [[nodiscard]] asio::io_context& io();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quillet
