/*
 * Runs jobs on detached threads that share one mutex-guarded queue. `post` queues a job, then
 * wakes an idle thread or starts a new one; `work` takes jobs from the front until a wait runs out
 * or the pool stops. The queue is shared by pointer, so a thread can still unlock it after the
 * destructor has seen the count reach zero.
 */
#include "app/core/blocking_pool.hpp"

#include <chrono>
#include <thread>
#include <utility>

namespace quillet {
namespace {

using namespace std::chrono_literals;

constexpr auto kIdleTime = 10s;
/// Far beyond any honest load; it keeps a flood of calls from exhausting the process.
constexpr std::size_t kMostThreads = 512;

}  // namespace

BlockingPool::~BlockingPool() {
    std::unique_lock lock(queue_->mutex);
    queue_->stopping = true;
    queue_->has_work.notify_all();
    queue_->thread_ended.wait(lock, [this] { return queue_->threads == 0; });
}

void BlockingPool::post(Job job) {
    const std::lock_guard lock(queue_->mutex);
    if (queue_->stopping) return;
    queue_->jobs.push_back(std::move(job));
    // A woken thread counts as idle until it gets the mutex, so the queue length is compared too:
    // with one idle thread and two quick posts, the second finds 2 > 1 and starts a thread.
    if (queue_->jobs.size() <= queue_->idle) {
        queue_->has_work.notify_one();
    } else if (queue_->threads < kMostThreads) {
        std::thread([queue = queue_] { work(*queue); }).detach();
        // The new thread waits for the mutex held here, so it cannot lower the count before this
        // raises it.
        ++queue_->threads;
    }
}

std::size_t BlockingPool::busy() const {
    const std::lock_guard lock(queue_->mutex);
    return queue_->running + queue_->jobs.size();
}

void BlockingPool::work(Queue& queue) {
    std::unique_lock lock(queue.mutex);
    while (true) {
        ++queue.idle;
        queue.has_work.wait_for(lock, kIdleTime, [&] { return queue.stopping || !queue.jobs.empty(); });
        --queue.idle;
        if (queue.stopping || queue.jobs.empty()) break;

        Job job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        ++queue.running;
        lock.unlock();
        job();
        job = nullptr;  // What the job holds is given back outside the lock.
        lock.lock();
        --queue.running;
    }
    --queue.threads;
    queue.thread_ended.notify_all();
}

}  // namespace quillet
