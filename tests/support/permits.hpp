#pragma once

#include <condition_variable>
#include <mutex>

namespace quillet::test {

/// A semaphore that starts at zero. MinGW's std::counting_semaphore and std::latch can miss a wake-up in GCC 12.
class Permits {
public:
    void release(int count = 1) {
        const std::lock_guard lock(mutex_);
        available_ += count;
        released_.notify_all();
    }

    void acquire(int count = 1) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return available_ >= count; });
        available_ -= count;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    int available_ = 0;
};

}  // namespace quillet::test
