/*
 * Carries requests to the phones and brings their answers back to the page. ask queues a request;
 * each pass then takes what is due from the list, announces endings, hands over attempts and polls
 * the mailboxes. The list is locked for single steps and not during network calls, so ask and done
 * need not wait for a slow pass. Mailbox items carry a request's token, which pass_on turns back
 * into the request's id for the page.
 */
#include "app/phone/notices/asker.hpp"

#include <algorithm>

#include "app/phone/notices/audience.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kAskTtl = 100s;
constexpr std::chrono::seconds kLongAskTtl = 4h;
constexpr std::chrono::seconds kEndingTtl = 1h;
constexpr std::size_t kTokenBytes = 8;

std::int64_t in_ms(std::chrono::milliseconds time) {
    return time.count();
}

}  // namespace

bool Asker::ask(std::string request_id, Json note, Json card, bool waits_long) {
    // False means that no phone is paired. True means that the request is queued, not that a phone
    // will be asked.
    if (needs_.phones.load_phones().empty()) return false;
    Ask ask{std::move(request_id), hex_text(random_bytes(kTokenBytes)), std::move(note), std::move(card), waits_long};
    asks_.lock()->add(std::move(ask), needs_.clock.steady());
    return true;
}

void Asker::done(std::string_view request_id, std::string outcome) {
    asks_.lock()->end(request_id, std::move(outcome));
}

bool Asker::pass() {
    const bool away = is_away(needs_.idle_seconds());
    const std::string phone_when = needs_.settings.get().phone_when;
    // Used twice: here to see whether an attempt is worth taking from the list, and in hand_over
    // on each phone as it then is. `away` and `phone_when` stay the same for the whole pass.
    const Filter is_asked = [&](const Phone& phone) { return should_ask(phone, away, phone_when); };
    const bool anyone = std::ranges::any_of(needs_.phones.load_phones(), is_asked);

    // If there is nobody to ask, unsent requests keep their next_try, so one that is due goes out
    // in the first pass that finds a phone.
    const AskWork work = asks_.lock()->take_work(needs_.clock.steady(), anyone);
    for (const AskWork::Ending& ending : work.endings)
        announce(ending);
    for (const AskWork::Attempt& attempt : work.attempts)
        hand_over(attempt, is_asked);
    if (work.poll) {
        for (const Phone& phone : needs_.phones.load_phones())
            poll(phone);
    }
    // Read afresh, so a request that was added during the pass counts too.
    return !asks_.lock()->empty();
}

void Asker::announce(const AskWork::Ending& ending) const {
    for (const Phone& phone : needs_.phones.load_phones()) {
        // The list does not record which phone took the request, so every phone with a push
        // address is told.
        if (!phone.push) continue;
        const Json item = {{"id", ending.token}, {"over", ending.outcome}};
        // Uses the slot that send filled, so the outcome replaces the card. A failure is ignored,
        // as the ending has already left the list and is not tried again.
        std::ignore = needs_.mailbox.put(keys_of_secret(phone.secret), "r-" + ending.token, item);
        if (phone.app)
            std::ignore = needs_.push.send(*phone.push, {{"over", ending.outcome}, {"pc", phone.id}}, kEndingTtl);
    }
}

void Asker::hand_over(const AskWork::Attempt& attempt, const Filter& is_asked) {
    bool taken = false;
    for (const Phone& listed : needs_.phones.load_phones()) {
        // Reaching the phones before it may have taken a minute.
        const std::optional<Phone> phone = needs_.phones.find(listed.id);
        // One phone is enough for the request to count as sent, but the loop goes on to reach the
        // others.
        if (phone && is_asked(*phone) && reach(*phone, attempt)) taken = true;
    }
    if (!taken) return;

    const Ask& ask = attempt.ask;
    // If the request ended while it was being handed over, its entry is still there, as only
    // take_work removes it. Marking it sent makes the next pass announce the ending to the phones.
    asks_.lock()->mark_sent(ask.request_id, needs_.clock.steady());
    if (ask.waits_long) needs_.hold_for_phone(ask.request_id);
    needs_.events.emit_to_island("phone-asked",
                                 {{"requestId", ask.request_id}, {"lasts", ask.waits_long ? in_ms(kLongAskTtl) : 0}});
}

bool Asker::reach(const Phone& phone, const AskWork::Attempt& attempt) const {
    if (phone.app && needs_.lines.line_here(phone.id)) {
        // An app that already shows the request needs no push. If it has not said so, the push is
        // held back while the request is young, which gives it five seconds. After that the push
        // goes out even though the app is on its line.
        if (needs_.lines.app_has_seen(phone.id, attempt.ask.request_id)) return true;
        if (attempt.young) return false;
    }
    // Without a push address, an app can be reached only on its line.
    if (phone.app && !phone.push) return false;
    const std::optional<Phone> checked = needs_.courier.check_phone_mailbox(phone);
    if (!checked) return false;
    const Result<void> sent = send(*checked, attempt.ask);
    if (!sent) needs_.log.write_log("phone: {} not asked: {}", phone.id, sent.error().text);
    return sent.has_value();
}

/// A push is too small for the card, which waits in the mailbox.
Result<void> Asker::send(const Phone& phone, const Ask& ask) const {
    const std::chrono::seconds ttl = ask.waits_long ? kLongAskTtl : kAskTtl;
    const Json card = with_key(with_key(ask.card, "id", ask.token), "lasts", in_ms(ttl));
    // The card is stored before the push goes out, so it is there when the phone looks for it. If
    // storing fails, no push is sent.
    RETURN_IF_ERROR(needs_.mailbox.put(keys_of_secret(phone.secret), "r-" + ask.token, card));
    return needs_.courier.tell_phone(phone, with_key(ask.note, "id", ask.token), ttl);
}

void Asker::poll(const Phone& phone) const {
    if (!phone.push) return;
    // Taking empties the slots, so an answer that pass_on drops is not fetched again.
    const Result<std::vector<MailItem>> answers = needs_.mailbox.take(keys_of_secret(phone.secret), "a-");
    if (!answers) return needs_.log.write_log("phone: {}", answers.error().text);
    for (const MailItem& answer : *answers)
        pass_on(phone.id, answer.value);
}

void Asker::pass_on(std::string_view phone_id, const Json& answer) const {
    // The rights of this moment count, not those from before the service was asked: it chooses when it replies.
    const std::optional<Phone> phone = needs_.phones.find(phone_id);
    const std::optional<std::string> request_id = asks_.lock()->waiting_request(text_at(answer, "id"));
    // Also drops an answer whose token belongs to no waiting request, such as one that comes after
    // the request has ended.
    if (!phone || !request_id) return;
    if (!may_answer(*phone)) return needs_.log.write_log("phone: {} may not answer id={}", phone_id, *request_id);

    needs_.log.write_log("phone: {} answered id={}", phone_id, *request_id);
    needs_.events.emit_to_island("phone-answer", {{"requestId", *request_id},
                                                  {"say", member(answer, "say")},
                                                  {"answers", member(answer, "answers")},
                                                  {"phone", phone->name}});
}

}  // namespace quillet::phone
