// The helper's threads block on pipes whose other end may never move. So they are never joined: the main thread waits
// for what they send, each time with a limit, and the end of the process ends them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace quillet::hook {

/// An unbounded queue between threads. Copies share it, so it lives as long as either side.
template <class Item>
class Channel {
public:
    void send(Item item) const {
        const std::lock_guard lock(state_->mutex);
        state_->items.push_back(std::move(item));
        state_->filled.notify_one();
    }

    /// Absent when nothing came in that time.
    std::optional<Item> receive(std::chrono::milliseconds timeout) const {
        std::unique_lock lock(state_->mutex);
        if (!state_->filled.wait_for(lock, timeout, [this] { return !state_->items.empty(); })) return std::nullopt;
        Item item = std::move(state_->items.front());
        state_->items.pop_front();
        return item;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable filled;
        std::deque<Item> items;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

/// Runs `work`, which must own all that it uses, on a new thread, and sends its result. An empty result is sent when it
/// throws. Throws when no thread can be started.
template <class Item, class Work>
void run_in_background(Channel<Item> results, Work work) {
    std::thread([results = std::move(results), work = std::move(work)]() mutable {
        try {
            results.send(work());
        } catch (const std::exception&) {
            results.send({});
        }
    }).detach();
}

}  // namespace quillet::hook
