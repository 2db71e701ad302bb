/*
 * Holds the scene in memory, keeps it in step with the file that the test writes, and appends
 * calls, faults and held counts to the calls file. Looking at a place rereads the file first, so a
 * new scene takes effect at once. A background thread also follows the file and runs the handlers
 * of raised events. One mutex guards the shared state, and handlers run without it.
 */
#include "tests/standins/winrt/scene.hpp"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "app/platform/com.hpp"
#include "app/platform/files.hpp"
#include "tests/standins/whole_lines.hpp"
#include "tests/standins/winrt/stage_files.hpp"

namespace quillet::standin {
namespace {

constexpr std::chrono::milliseconds kPollPeriod{10};

// `path` must stay declared before `alive`, which is initialised from it. The subscription counts
// as held until the last pointer to the listener is gone.
struct Listener {
    std::string path;
    std::function<void()> handler;
    Alive alive{path};
};

class Player {
public:
    Player() {
        // Started in the constructor's body, when the members, `bytes_` included, are already
        // initialised.
        std::thread([this] { run(); }).detach();
    }

    /// Needs `mutex` held.
    void follow_file() {
        const Result<std::string> bytes = read_file(Path(kSceneFile));
        // An unreadable file leaves the last scene in place. Unchanged bytes must stop here too,
        // or each poll would undo `change_scene` and raise the `$raise` events again.
        if (!bytes || *bytes == bytes_) return;
        bytes_ = *bytes;
        scene = read_json(bytes_).value();
        for (const Json& event : member(scene, "$raise"))
            raised.push_back(event.get<std::string>());
    }

    // Recursive because `subscribe` holds it while the new listener's `Alive` records itself,
    // which locks it again.
    std::recursive_mutex mutex;
    Json scene;
    std::map<std::int64_t, std::shared_ptr<Listener>> listeners;
    // Incremented before use, so the first token is 1 and 0 is never given out.
    std::int64_t last_token = 0;
    std::vector<std::string> raised;

private:
    void run() {
        while (true) {
            for (const auto& listener : take_due_listeners()) {
                // Without an apartment, calls that the handler makes to scene objects would be
                // recorded as faults.
                const Apartment apartment(Apartment::kMultiThreaded);
                listener->handler();
            }
            std::this_thread::sleep_for(kPollPeriod);
        }
    }

    std::vector<std::shared_ptr<Listener>> take_due_listeners() {
        const std::lock_guard lock(mutex);
        follow_file();
        std::vector<std::shared_ptr<Listener>> due;
        // Empties the queue under the lock, so an event raised by a handler waits for the next
        // round. Two raises of a path with two listeners give four calls, and an event without
        // listeners is dropped. The shared pointers keep a listener alive through its call even if
        // it is unsubscribed meanwhile.
        for (const std::string& path : std::exchange(raised, {})) {
            for (const auto& [token, listener] : listeners) {
                if (listener->path == path) due.push_back(listener);
            }
        }
        return due;
    }

    std::string bytes_;
};

/// Never destroyed: its thread runs until the process ends.
Player& player() {
    static Player& the_player = *new Player;
    return the_player;
}

void record(const Json& line) {
    const std::lock_guard lock(player().mutex);
    // Another process of the prefix may play the same scene.
    std::ignore = append_whole(Path(kCallsFile), write_json(line) + '\n');
}

}  // namespace

// The name is added without escaping, so it must not contain `/` or `~`, which have a meaning in
// JSON pointers.
Place Place::operator/(std::string_view name) const {
    return {path + '/' + std::string(name), member(value, name)};
}

Place Place::at(std::size_t index) const {
    return {path + '/' + std::to_string(index), value.at(index)};
}

Place look_at(const std::string& path) {
    const std::lock_guard lock(player().mutex);
    player().follow_file();
    const Json::json_pointer pointer(path);
    // A path that the scene lacks gives a null value, not an exception.
    return {path, player().scene.contains(pointer) ? player().scene[pointer] : Json()};
}

void change_scene(const std::string& path, Json value) {
    const std::lock_guard lock(player().mutex);
    // Creates the member if it is missing. The change exists in this process's memory alone and is
    // lost when the file brings a new scene.
    player().scene[Json::json_pointer(path)] = std::move(value);
}

void record_call(const std::string& path, Json arguments) {
    record({{"call", path}, {"arguments", std::move(arguments)}});
}

void record_fault(std::string_view what) {
    record({{"fault", what}});
}

void check_apartment(std::string_view path) {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // An apartment that is merely implied lasts only as long as some other thread stays in it.
    if (FAILED(CoGetApartmentType(&type, &qualifier)) || qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA) {
        record_fault(std::string(path) + " was called outside any apartment");
    }
}

Alive::Alive(std::string path) : path_(std::move(path)) {
    record({{"held", path_}, {"change", +1}});
}

Alive::~Alive() {
    record({{"held", path_}, {"change", -1}});
}

std::int64_t subscribe(const std::string& path, std::function<void()> handler) {
    const std::lock_guard lock(player().mutex);
    player().listeners.emplace(++player().last_token, new Listener{path, std::move(handler)});
    return player().last_token;
}

void unsubscribe(std::int64_t token) {
    const std::lock_guard lock(player().mutex);
    // Giving a token back twice is a fault as well, since the first time removed it.
    if (player().listeners.erase(token) == 0) record_fault("an unknown event token was given back");
}

void raise(const std::string& path) {
    const std::lock_guard lock(player().mutex);
    // Only queues the event, so no handler runs inside the caller's own call.
    player().raised.push_back(path);
}

}  // namespace quillet::standin
