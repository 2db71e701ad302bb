#pragma once

#include <memory>

#include "app/core/helpers.hpp"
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

    /// Threads of the blocking pool for work that its caller spreads over at most `most` threads, its own included.
    /// Fewer when other blocking jobs run, so that a processor is left for them, for the page and for the agents.
    [[nodiscard]] Helpers blocking_helpers(std::size_t most);

    /// The workers' context, for coroutines and overlapped I/O.
    [[nodiscard]] asio::io_context& io();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quillet
