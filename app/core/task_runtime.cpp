#include "app/core/task_runtime.hpp"

#include <algorithm>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include "app/core/blocking_pool.hpp"
#include "app/core/worker.hpp"

namespace quillet {

struct TaskRuntime::State {
    Log& log;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> keep_running = asio::make_work_guard(io);
    BlockingPool pool;
    std::vector<std::jthread> workers;
};

TaskRuntime::TaskRuntime(Log& log) : state_(new State{log}) {
    const unsigned processors = std::max(std::thread::hardware_concurrency(), 1U);
    for (unsigned i = 0; i < processors; ++i) {
        state_->workers.emplace_back([&state = *state_] {
            while (!state.io.stopped())
                log_exceptions(state.log, "task", [&] { state.io.run(); });
        });
    }
}

TaskRuntime::~TaskRuntime() {
    state_->io.stop();
}

void TaskRuntime::post(Job job) {
    asio::post(state_->io, std::move(job));
}

void TaskRuntime::post_blocking(Job job) {
    state_->pool.post([&log = state_->log, job = std::move(job)]() mutable { log_exceptions(log, "job", job); });
}

Helpers TaskRuntime::blocking_helpers(std::size_t most) {
    // The caller's own job is among the busy ones when it runs in the pool.
    const std::size_t processors = state_->workers.size();
    const std::size_t threads = std::clamp(processors - std::min(processors, state_->pool.busy()), std::size_t{1},
                                           std::max(most, std::size_t{1}));
    return {threads - 1, [this](Job job) { post_blocking(std::move(job)); }};
}

asio::io_context& TaskRuntime::io() {
    return state_->io;
}

}  // namespace quillet
