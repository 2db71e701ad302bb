#pragma once

#include <set>
#include <string>
#include <string_view>

#include "app/core/events.hpp"
#include "base/guarded.hpp"

namespace quillet::phone {

/// Whether one phone's app is on its line, and which requests it has shown since it came. The page is told through
/// "remote-here", in the order of the changes. Any thread.
class Presence {
public:
    Presence(std::string phone_id, Events& events) : phone_id_(std::move(phone_id)), events_(events) {}

    /// Forgets what was seen. Every arrival is told, a departure only once.
    void set_here(bool here);
    /// For a page that has only now begun to listen.
    void tell_if_here() const;
    /// The phone is gone: from now on it is not here, and nothing more is told of it.
    void retire();

    /// Ignores an overlong id, and any beyond the 500th.
    void note_seen(std::string_view request_id);

    [[nodiscard]] bool here() const { return state_.lock()->here; }
    [[nodiscard]] bool has_seen(std::string_view request_id) const;

private:
    struct State {
        bool here = false;
        bool retired = false;
        std::set<std::string, std::less<>> seen;
    };

    void tell(bool here) const;

    const std::string phone_id_;
    Events& events_;
    Guarded<State> state_;
};

}  // namespace quillet::phone
