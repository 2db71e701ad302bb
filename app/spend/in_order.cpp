#include "app/spend/in_order.hpp"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace quillet::spend {
namespace {

/// Shared with the helpers, of which one that starts late may find it done.
class Crew {
public:
    Crew(std::size_t items, std::size_t most_held, const InOrderSteps& steps)
        : steps_(steps), most_held_(most_held), items_(items) {}

    /// A helper's job.
    void help() {
        std::unique_lock lock(mutex_);
        if (closed_) return;
        work(lock, ++helping_);
    }

    /// The caller's part, and then its wait for the helpers.
    void lead() {
        std::unique_lock lock(mutex_);
        work(lock, 0);
        changed_.wait(lock, [&] { return at_work_ == 0; });
        closed_ = true;
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    struct Item {
        bool read = false;
        std::size_t held = 0;  ///< As last told, while it is not counted.
    };

    class ItemReading final : public Reading {
    public:
        ItemReading(Crew& crew, std::size_t item) : crew_(crew), item_(item) {}

        bool settle(std::size_t held, const std::function<void()>& count) override {
            return crew_.settle(item_, held, count);
        }

    private:
        Crew& crew_;
        std::size_t item_;
    };

    void work(std::unique_lock<std::mutex>& lock, std::size_t thread) {
        ++at_work_;
        while (next_ < items_.size() && !failure_) {
            // Small items tell their records only once they are read, and would otherwise pile up behind a long one.
            if (held_ > most_held_) {
                wait(lock, [&] { return held_ <= most_held_ || failure_; });
                continue;
            }
            const std::size_t item = next_++;
            lock.unlock();
            std::size_t held = 0;
            std::exception_ptr failure;
            try {
                ItemReading reading(*this, item);
                held = steps_.read(item, thread, reading);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure && !failure_) failure_ = failure;
            const std::size_t held_before = held_;
            tell_held(item, held);
            items_[item].read = true;
            count_what_is_read();
            if (held_ < held_before) changed_.notify_all();
        }
        --at_work_;
        changed_.notify_all();
    }

    bool settle(std::size_t item, std::size_t held, const std::function<void()>& count) {
        std::unique_lock lock(mutex_);
        tell_held(item, held);
        if (held_ > most_held_) wait(lock, [&] { return counted_ == item || failure_; });
        if (counted_ != item) return false;
        count();
        tell_held(item, 0);
        changed_.notify_all();
        return true;
    }

    void wait(std::unique_lock<std::mutex>& lock, auto done) {
        if (done()) return;
        if (steps_.waits) steps_.waits();
        changed_.wait(lock, done);
    }

    void tell_held(std::size_t item, std::size_t held) {
        held_ += held - items_[item].held;
        items_[item].held = held;
    }

    void count_what_is_read() {
        const std::size_t before = counted_;
        for (; counted_ < items_.size() && items_[counted_].read && !failure_; ++counted_) {
            try {
                steps_.count(counted_);
            } catch (...) {
                failure_ = std::current_exception();
                break;
            }
            tell_held(counted_, 0);
        }
        if (counted_ != before || failure_) changed_.notify_all();
    }

    const InOrderSteps& steps_;
    const std::size_t most_held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Item> items_;
    std::size_t next_ = 0;     ///< The first that no thread has taken.
    std::size_t counted_ = 0;  ///< The first that is not counted.
    std::size_t held_ = 0;     ///< By all that are not counted.
    std::size_t at_work_ = 0;
    std::size_t helping_ = 0;  ///< Helpers that have started.
    bool closed_ = false;      ///< All is done, and a helper that starts now has nothing to touch.
    std::exception_ptr failure_;
};

}  // namespace

void read_in_order(std::size_t items, const Helpers& helpers, std::size_t most_held, const InOrderSteps& steps) {
    const auto crew = std::make_shared<Crew>(items, most_held, steps);
    std::exception_ptr posting;
    try {
        for (std::size_t left = std::min(helpers.count, items - std::min<std::size_t>(items, 1)); left > 0; --left) {
            helpers.post([crew] { crew->help(); });
        }
    } catch (...) {
        // The caller reads what no helper takes.
        posting = std::current_exception();
    }
    crew->lead();
    if (posting) std::rethrow_exception(posting);
}

}  // namespace quillet::spend
