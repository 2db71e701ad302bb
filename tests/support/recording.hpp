#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/events.hpp"
#include "app/core/log.hpp"

namespace quillet::test {

/// Keeps what other threads add, for a test to read or wait for.
template <class T>
class Recording {
public:
    void add(T item) {
        const std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        added_.notify_all();
    }

    [[nodiscard]] std::vector<T> all() const {
        const std::lock_guard lock(mutex_);
        return items_;
    }

    /// The `nth` item (from 1) that matches, whenever it came or comes. Throws, failing the test, when none does.
    template <class Matches>
    T wait_for(Matches matches, std::size_t nth = 1) const {
        constexpr std::chrono::seconds kPatience{60};
        std::unique_lock lock(mutex_);
        for (std::size_t next = 0;; ++next) {
            if (!added_.wait_for(lock, kPatience, [&] { return next < items_.size(); })) {
                throw std::runtime_error("what the test waits for did not come");
            }
            if (matches(items_[next]) && --nth == 0) return items_[next];
        }
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<T> items_;
};

class RecordingLog : public Log {
public:
    [[nodiscard]] std::vector<std::string> lines() const { return lines_.all(); }

    /// The first line that holds `part`.
    std::string wait_for(std::string_view part) const {
        return lines_.wait_for([&](const std::string& line) { return line.contains(part); });
    }

private:
    void append(std::string_view message) override { lines_.add(std::string(message)); }

    Recording<std::string> lines_;
};

class RecordingEvents : public Events {
public:
    void emit_to_island(std::string_view event, const Json& payload) override {
        events_.add({std::string(event), payload});
    }

    /// The payloads of the events of that name so far.
    [[nodiscard]] std::vector<Json> payloads(std::string_view name) const {
        std::vector<Json> found;
        for (const Event& event : events_.all()) {
            if (event.name == name) found.push_back(event.payload);
        }
        return found;
    }

    /// The payload of the `nth` event of that name, from 1.
    Json wait_for(std::string_view name, std::size_t nth = 1) const {
        return events_.wait_for([&](const Event& event) { return event.name == name; }, nth).payload;
    }

private:
    struct Event {
        std::string name;
        Json payload;
    };

    Recording<Event> events_;
};

}  // namespace quillet::test
