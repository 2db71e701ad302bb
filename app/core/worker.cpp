#include "app/core/worker.hpp"

#include <utility>

namespace quillet {

bool Wakeup::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return woken_ || stopped_; });
    woken_ = false;
    return !stopped_;
}

bool Wakeup::wait_for(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, longest, [this] { return woken_ || stopped_; });
    woken_ = false;
    return !stopped_;
}

bool Wakeup::pause(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, time, [this] { return stopped_; });
}

void Wakeup::wake() {
    const std::lock_guard lock(mutex_);
    woken_ = true;
    changed_.notify_all();
}

void Wakeup::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

bool Wakeup::stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

Worker::Worker(Log& log, std::string subject, std::move_only_function<void(Wakeup&)> body)
    : thread_([this, &log, subject = std::move(subject), body = std::move(body)]() mutable {
          log_exceptions(log, subject, [&] { body(wakeup_); });
      }) {}

}  // namespace quillet
