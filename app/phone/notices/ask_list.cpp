/*
 * Decides what is due for each request and leaves the doing to the caller. A request is tried on a
 * schedule until mark_sent turns it into one to poll for. end only marks it; the next take_work
 * reports the ending, if a phone had taken the request, and removes it.
 */
#include "app/phone/notices/ask_list.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr auto kYouth = 5s;
constexpr auto kYoungRetry = 1s;
constexpr auto kLaterRetry = 15s;

/// The longer nobody has answered, the less a moment's delay matters.
std::chrono::seconds poll_interval(SteadyTime::duration since_sent) {
    if (since_sent < 181s) return 2s;
    return since_sent < 901s ? 5s : 10s;
}

}  // namespace

void AskList::add(Ask ask, SteadyTime now) {
    if (find(ask.request_id)) return;
    asks_.push_back({.ask = std::move(ask), .created = now, .next_try = now, .last_poll = now});
}

void AskList::end(std::string_view request_id, std::string outcome) {
    if (PhoneAsk* entry = find(request_id)) entry->over = std::move(outcome);
}

void AskList::mark_sent(std::string_view request_id, SteadyTime now) {
    if (PhoneAsk* entry = find(request_id)) entry->sent = now;
}

AskWork AskList::take_work(SteadyTime now, bool anyone_to_ask) {
    AskWork work;
    for (PhoneAsk& entry : asks_) {
        if (entry.over) {
            if (entry.sent) work.endings.push_back({entry.ask.token, *entry.over});
        } else if (entry.sent) {
            // At 200 seconds after sending the interval is 5 seconds, so a poll 3 seconds ago is
            // too recent.
            if (now - entry.last_poll < poll_interval(now - *entry.sent)) continue;
            entry.last_poll = now;
            work.poll = true;
        } else if (anyone_to_ask && now >= entry.next_try) {
            const bool young = now - entry.created < kYouth;
            // Set before the attempt is made, so a failed one waits as well. With a pass every
            // second, tries fall at 0, 1, 2, 3, 4, 5, 20 and 35 seconds.
            entry.next_try = now + (young ? kYoungRetry : kLaterRetry);
            work.attempts.push_back({entry.ask, young});
        }
    }
    // Erased only after the loop, which still holds references into the vector.
    std::erase_if(asks_, [](const PhoneAsk& entry) { return entry.over.has_value(); });
    return work;
}

std::optional<std::string> AskList::waiting_request(std::string_view token) const {
    for (const PhoneAsk& entry : asks_) {
        if (entry.ask.token == token && !entry.over) return entry.ask.request_id;
    }
    return std::nullopt;
}

AskList::PhoneAsk* AskList::find(std::string_view request_id) {
    for (PhoneAsk& entry : asks_) {
        if (entry.ask.request_id == request_id) return &entry;
    }
    return nullptr;
}

}  // namespace quillet::phone
