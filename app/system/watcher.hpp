#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "app/core/log.hpp"
#include "app/core/worker.hpp"

namespace quillet::system {

/// What a watcher's thread is given. Switching the watcher off stops both.
struct Watch {
    /// To sleep on. Shared, because Windows may call an event's handler after the thread has gone.
    std::shared_ptr<Wakeup> wakeup;
    /// To give up a wait for Windows.
    std::stop_token stop;
};

/// A thread that is switched on and off. Main thread only.
class Watcher {
public:
    using Body = std::function<void(const Watch&)>;

    /// `body` runs in the multithreaded apartment, on a thread named "quillet-" and `subject`.
    Watcher(Log& log, std::string subject, Body body);
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    /// Waits for every thread, so make it the last member of its owner.
    ~Watcher();

    /// Does nothing when that is the state already. Never waits: a thread may still be ending when the next one starts.
    void set(bool on);

private:
    /// The other ends of a `Watch`. No stop callback joins them: its destructor can block for good in MinGW's GCC 12.
    struct Switch {
        std::shared_ptr<Wakeup> wakeup = std::make_shared<Wakeup>();
        std::stop_source source;
    };

    void start();

    Log& log_;
    const std::string subject_;
    const Body body_;
    std::optional<Switch> running_;
    std::vector<std::future<void>> ends_;
};

}  // namespace quillet::system
