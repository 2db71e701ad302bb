/*
 * Keeps one phone's state under a lock and emits each event while still holding it, so two threads
 * cannot tell the page of their changes in the wrong order.
 */
#include "app/phone/line/presence.hpp"

namespace quillet::phone {
namespace {

constexpr std::size_t kMostSeenIds = 500;
constexpr std::size_t kMostIdBytes = 200;

}  // namespace

void Presence::set_here(bool here) {
    const auto state = state_.lock();
    if (state->retired) return;
    state->seen.clear();
    const bool was_here = std::exchange(state->here, here);
    // From away, only an arrival is told. From here, a second arrival is told again, as is the
    // departure.
    if (here || was_here) tell(here);
}

void Presence::tell_if_here() const {
    const auto state = state_.lock();
    if (state->here) tell(true);
}

void Presence::retire() {
    // Replaces the whole state, so `here` and `seen` are cleared too.
    state_.set({.retired = true});
}

void Presence::note_seen(std::string_view request_id) {
    const auto state = state_.lock();
    if (request_id.size() <= kMostIdBytes && state->seen.size() < kMostSeenIds) state->seen.emplace(request_id);
}

bool Presence::has_seen(std::string_view request_id) const {
    const auto state = state_.lock();
    return state->here && state->seen.contains(request_id);
}

void Presence::tell(bool here) const {
    events_.emit_to_island("remote-here", {{"phone", phone_id_}, {"here", here}});
}

}  // namespace quillet::phone
