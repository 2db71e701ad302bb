#include "app/core/beside.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace quillet {

class Beside::Shared {
public:
    explicit Shared(std::function<void()> work) : work_(std::move(work)) {}

    /// On the helper.
    void help() {
        if (!take()) return;
        std::exception_ptr failure;
        try {
            work_();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        failure_ = failure;
        done_ = true;
        changed_.notify_all();
    }

    /// Tells whether the work is now the caller's, which no helper had taken.
    bool take() {
        const std::lock_guard lock(mutex_);
        return !std::exchange(taken_, true);
    }

    void work() { work_(); }

    /// For the helper that took it. What it threw, if anything.
    std::exception_ptr wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return done_; });
        return failure_;
    }

private:
    std::function<void()> work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool taken_ = false;
    bool done_ = false;
    std::exception_ptr failure_;
};

Beside::Beside(const Helpers& helpers, std::function<void()> work)
    : shared_(std::make_shared<Shared>(std::move(work))) {
    if (helpers.count == 0) return;
    try {
        helpers.post([shared = shared_] { shared->help(); });
    } catch (...) {
        // Then the caller does it.
    }
}

Beside::~Beside() {
    if (!finished_ && !shared_->take()) shared_->wait();
}

void Beside::finish() {
    finished_ = true;
    if (shared_->take()) return shared_->work();
    if (const std::exception_ptr failure = shared_->wait()) std::rethrow_exception(failure);
}

}  // namespace quillet
