#include "app/system/watcher.hpp"

#include "app/core/detached_thread.hpp"
#include "app/platform/com.hpp"

namespace quillet::system {

using namespace std::chrono_literals;

Watcher::Watcher(Log& log, std::string subject, Body body)
    : log_(log), subject_(std::move(subject)), body_(std::move(body)) {}

Watcher::~Watcher() {
    set(false);
    for (const std::future<void>& end : ends_)
        end.wait();
}

void Watcher::set(bool on) {
    if (on == running_.has_value()) return;
    if (on) return start();
    running_->source.request_stop();
    running_->wakeup->stop();
    running_.reset();
}

void Watcher::start() {
    std::erase_if(ends_, [](const std::future<void>& end) { return end.wait_for(0s) == std::future_status::ready; });
    const Switch off;
    const Watch watch{off.wakeup, off.source.get_token()};
    // Never kept, but broken when the thread lets go of it, however the thread ends.
    const auto alive = std::make_shared<std::promise<void>>();
    ends_.push_back(alive->get_future());

    const Result<void> started = start_detached(log_, "quillet-" + subject_, [this, alive, watch] {
        const Apartment apartment(Apartment::kMultiThreaded);
        body_(watch);
    });
    if (started) {
        running_ = off;
    } else {
        log_.write_log("{}: no thread: {}", subject_, started.error().text);
    }
}

}  // namespace quillet::system
