#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "app/core/job.hpp"

namespace quillet {

/// Threads for work that blocks. One is started whenever none is idle, and ends after some time without work.
/// Jobs must not throw. Destruction drops the jobs that have not begun and waits for those that have.
class BlockingPool {
public:
    BlockingPool() = default;
    BlockingPool(const BlockingPool&) = delete;
    BlockingPool& operator=(const BlockingPool&) = delete;
    ~BlockingPool();

    /// Any thread may call.
    void post(Job job);

    /// The jobs that have begun and not ended, or wait for a thread. It may change at once.
    [[nodiscard]] std::size_t busy() const;

private:
    /// Shared with the threads, which are detached and so outlive the pool by a moment.
    struct Queue {
        std::mutex mutex;
        std::condition_variable has_work;
        std::condition_variable thread_ended;
        std::deque<Job> jobs;
        std::size_t threads = 0;
        std::size_t idle = 0;
        std::size_t running = 0;  ///< Jobs that have begun and not ended.
        bool stopping = false;
    };

    static void work(Queue& queue);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace quillet
