/*
 * Turns a JSON ask from a phone's app into an action. handle_remote_ask looks the phone up afresh,
 * finds the ask by name in a table, checks the right which that row names, and then switches on
 * the row's action. What concerns the phone's own entry or the computer is done here, and the rest
 * is handed to the page. A reply repeats the ask's number "n" as "re" and gives a reason if the
 * ask failed.
 */
#include "app/phone/line/remote_asks.hpp"

#include <algorithm>

namespace quillet::phone {
namespace {

enum class Action { bye, seen, push, wants, sleep, lock, page };

// One row of the table. The right is a pointer to a member of May, so the row names which right is
// needed and handle_remote_ask reads it from the phone at hand.
struct AskKind {
    std::string_view name;
    Action action;
    /// Null for what every paired phone may do.
    bool May::*needs = nullptr;
    /// Not what an app asks all the time.
    bool logged = true;
};

constexpr AskKind kAskKinds[] = {
    {"bye", Action::bye},
    {"seen", Action::seen, nullptr, false},
    {"push", Action::push, nullptr, false},
    {"wants", Action::wants},
    {"state", Action::page, nullptr, false},
    {"sleep", Action::sleep, &May::control},
    {"lock", Action::lock, &May::control},
    {"media", Action::page, &May::control},
    {"volume", Action::page, &May::control},
    {"timer", Action::page, &May::control},
    {"text", Action::page, &May::control},
    {"call", Action::page, &May::control},
    {"answer", Action::page, &May::answer},
    {"next", Action::page, &May::tell},
    {"unnext", Action::page, &May::tell},
    {"talk", Action::page, &May::talk, false},
    {"run", Action::page, &May::run},
    {"stop", Action::page, &May::run},
};

/// An empty `why` means success.
void line_reply(AskingLine& line, const Json& ask, std::string_view why) {
    const Json& number = member(ask, "n");
    // An ask without a number is carried out all the same, but gets no reply.
    if (!number.is_null()) line.reply({{"re", number}, {"ok", why.empty()}, {"why", why}});
}

std::string_view why_of(bool succeeded) {
    return succeeded ? "" : "unknown";
}

bool says(const Json& ask, std::string_view key) {
    return as_flag(member(ask, key)).value_or(false);
}

}  // namespace

void RemoteAsks::handle_remote_ask(AskingLine& line, const Json& ask) const {
    const std::optional<Phone> phone = phones_.find(line.phone_id());
    const auto* const kind = std::ranges::find(kAskKinds, text_at(ask, "do"), &AskKind::name);
    // A phone that is no longer paired gets the same reply as an ask that is not in the table.
    if (!phone || kind == std::end(kAskKinds)) return line_reply(line, ask, "unknown");
    // Covers the asks for the page too, so the page never hears of one that the phone has no right
    // to.
    if (kind->needs && !(phone->may.*kind->needs)) return line_reply(line, ask, "not-allowed");
    if (kind->logged) log_.write_log("line: {} asked for {}", phone->id, kind->name);

    switch (kind->action) {
        case Action::bye: return leave(line, ask);
        case Action::seen:
            if (const auto request_id = as_text(member(ask, "id"))) line.has_seen(*request_id);
            return;
        case Action::push: return line_reply(line, ask, why_of(change_push(*phone, ask)));
        case Action::wants: return line_reply(line, ask, why_of(change_wants(*phone, ask)));
        // Without a true "sure" nothing happens, and the reply's reason is "sure". With it,
        // success means that the sleep has been accepted, not that it has come.
        case Action::sleep: return line_reply(line, ask, says(ask, "sure") ? why_of(sleep(phone->id)) : "sure");
        case Action::lock: return line_reply(line, ask, why_of(computer_.lock()));
        // No reply is sent from here. The page gets the whole ask, with its "n".
        case Action::page: return events_.emit_to_island("remote-asked", {{"phone", phone->id}, {"what", ask}});
    }
}

void RemoteAsks::leave(AskingLine& line, const Json& ask) const {
    // First, since forgetting the phone ends its line.
    line_reply(line, ask, "");
    log_.write_log("phone: {} disconnected itself", line.phone_id());
    if (const Result<void> forgotten = phones_.forget_phone(line.phone_id()); !forgotten) {
        log_.write_log("phone: {}", forgotten.error().text);
    }
}

bool RemoteAsks::sleep(const std::string& phone_id) const {
    // The right may be taken away, or the phone removed, before the computer goes.
    return computer_.sleep([&phones = phones_, phone_id] {
        // Runs after sleep() has returned, so the id is captured as a copy, while the phone store
        // is held by reference and must still exist.
        const std::optional<Phone> phone = phones.find(phone_id);
        return phone && phone->may.control;
    });
}

bool RemoteAsks::change_push(const Phone& phone, const Json& ask) const {
    const Result<Push> push = push_from_value(member(ask, "push"));
    if (!push || !push_service_of(push->endpoint)) return false;
    const bool shows = says(ask, "live");
    // An app that repeats its address causes no write and no log line. A quiet phone is stored
    // again even if nothing else differs.
    if (phone.push == *push && !phone.quiet && phone.shows == shows) return true;
    log_.write_log("phone: {} has a new address", phone.id);
    return phones_.set_push(phone.id, *push, shows).has_value();
}

bool RemoteAsks::change_wants(const Phone& phone, const Json& ask) const {
    const Result<Wants> wants = wants_from_value(ask);
    return wants && phones_.set_wants(phone.id, *wants);
}

}  // namespace quillet::phone
