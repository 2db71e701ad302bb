// The scene that the stand-in plays, and what it reports back. Any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::standin {

/// A value of the scene as it was when it was looked at, with its JSON pointer.
struct Place {
    std::string path;
    Json value;

    [[nodiscard]] Place operator/(std::string_view name) const;
    [[nodiscard]] Place at(std::size_t index) const;
    /// Whether the value holds a direction such as "$fail".
    [[nodiscard]] bool says(std::string_view direction) const { return !member(value, direction).is_null(); }
};

/// What the scene has at that path now.
[[nodiscard]] Place look_at(const std::string& path);

/// Changes the scene until the test replaces it.
void change_scene(const std::string& path, Json value);

void record_call(const std::string& path, Json arguments = Json::array());
void record_fault(std::string_view what);

/// Records a fault when the calling thread is in no COM apartment.
void check_apartment(std::string_view path);

/// Counts as held, under its path, for as long as it lives.
class Alive {
public:
    explicit Alive(std::string path);
    Alive(const Alive&) = delete;
    ~Alive();

private:
    std::string path_;
};

/// Calls `handler` whenever the event of that path is raised, until `unsubscribe` is called with the token.
[[nodiscard]] std::int64_t subscribe(const std::string& path, std::function<void()> handler);
void unsubscribe(std::int64_t token);

/// Raises an event soon, on a thread of the stand-in.
void raise(const std::string& path);

}  // namespace quillet::standin
