#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "app/core/log.hpp"

namespace quillet {

/// The boundary at which a thread's exceptions stop: runs `work`, and logs what it throws under `subject`.
template <class Work>
void log_exceptions(Log& log, std::string_view subject, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        log.write_log("{}: {}", subject, error.what());
    }
}

/// What a long-lived thread sleeps on, and others wake or stop it through. Any thread may call.
class Wakeup {
public:
    /// Sleeps until woken or stopped. A wake that came before the call counts. False once stopped.
    [[nodiscard]] bool wait();
    /// The same, but for `longest` at most.
    [[nodiscard]] bool wait_for(std::chrono::milliseconds longest);
    /// Sleeps for the whole of `time` unless stopped; wakes are kept for the next wait. False once stopped.
    [[nodiscard]] bool pause(std::chrono::milliseconds time);

    void wake();
    void stop();
    [[nodiscard]] bool stopped() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
    bool stopped_ = false;
};

/// A watcher's thread. Destruction stops it and waits for it, so make it the last member of its owner.
class Worker {
public:
    /// Runs `body` at once; it should return when its `Wakeup` is stopped. What it throws is logged under `subject`.
    Worker(Log& log, std::string subject, std::move_only_function<void(Wakeup&)> body);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { stop(); }

    void wake() { wakeup_.wake(); }
    /// Asks the thread to end, without waiting for it.
    void stop() { wakeup_.stop(); }

private:
    Wakeup wakeup_;
    std::jthread thread_;
};

}  // namespace quillet
