#include "app/host/message_loop.hpp"

#include "base/fatal.hpp"

namespace quillet::host {
namespace {

constexpr UINT kWakeUp = WM_APP;

}  // namespace

MessageLoop::MessageLoop(Log& log) : log_(log) {
    Result<Window> window = Window::create_message_only("QuilletMessageLoop",
                                                        [this](const WindowMessage& message) -> std::optional<LRESULT> {
                                                            if (message.id != kWakeUp) return std::nullopt;
                                                            run_next_job();
                                                            return 0;
                                                        });
    if (!window) fatal("error while running Quillet: " + window.error().text);
    window_ = *std::move(window);
}

void MessageLoop::post(Job job) {
    const auto queue = queue_.lock();
    queue->jobs.push_back(std::move(job));
    wake_up(*queue);
}

int MessageLoop::run() {
    MSG message{};
    // The status is checked as well, because not every modal loop passes WM_QUIT on.
    while (!exit_status_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return exit_status_.value_or(0);
}

void MessageLoop::quit(int status) {
    post([this, status] {
        if (!exit_status_) exit_status_ = status;
        PostQuitMessage(*exit_status_);
    });
}

void MessageLoop::wake_up(Queue& queue) const {
    if (!queue.wake_up_posted) queue.wake_up_posted = PostMessageW(window_.handle(), kWakeUp, 0, 0);
}

Job MessageLoop::take_job() {
    const auto queue = queue_.lock();
    queue->wake_up_posted = false;
    if (queue->jobs.empty()) return {};
    Job job = std::move(queue->jobs.front());
    queue->jobs.pop_front();
    // Before the job runs: if it opens a modal loop, that loop has to find the message for the next one.
    if (!queue->jobs.empty()) wake_up(*queue);
    return job;
}

void MessageLoop::run_next_job() {
    try {
        if (Job job = take_job()) job();
    } catch (const std::exception& error) {
        log_.write_log("main thread: {}", error.what());
    }
}

}  // namespace quillet::host
