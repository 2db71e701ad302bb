/*
 * Sends a note to one phone by push and writes back to the store what the answer says about its
 * subscription. It also collects what a phone without the app has left in its mailbox, which may
 * remove the phone or replace its subscription.
 */
#include "app/phone/push/courier.hpp"

#include <algorithm>

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kRetryWaits[] = {2s, 4s, 8s};
constexpr std::uint64_t kNewlyPairedMs = 120'000;

}  // namespace

Json with_key(Json note, const std::string& key, Json value) {
    if (!note.is_object()) note = Json::object();
    note[key] = std::move(value);
    return note;
}

Result<void> Courier::tell_phone(const Phone& phone, const Json& note, std::chrono::seconds ttl) const {
    if (!phone.push) return fail("this phone can't be told while its app is closed");
    const Json payload = with_key(note, "pc", phone.id);
    ASSIGN_OR_RETURN(Delivery delivery, needs_.push.send(*phone.push, payload, ttl));
    // Sends again only after the answer gone, and only while the phone is newly paired, so there
    // are at most four sends with 2 + 4 + 8 s between them. A failed request returns at once and
    // leaves the quiet mark as it was.
    for (const std::chrono::seconds wait : kRetryWaits) {
        if (delivery == Delivery::delivered || !is_newly_paired(phone)) break;
        needs_.pause(wait);
        ASSIGN_OR_RETURN(delivery, needs_.push.send(*phone.push, payload, ttl));
    }
    std::ignore = needs_.phones.set_quiet(phone.id, *phone.push, delivery == Delivery::gone);
    if (delivery == Delivery::gone) return fail("the phone no longer takes notifications");
    return {};
}

std::optional<Phone> Courier::check_phone_mailbox(Phone phone) const {
    if (phone.app) return phone;
    // A mailbox that can't be read counts as empty, so the phone is given back unchanged.
    const auto items = needs_.mailbox.take(keys_of_secret(phone.secret), "s-").value_or(std::vector<MailItem>());
    if (std::ranges::count(items, "s-bye", &MailItem::slot) > 0) {
        needs_.log.write_log("phone: {} disconnected itself", phone.id);
        std::ignore = needs_.phones.forget_phone(phone.id);
        return std::nullopt;
    }
    const auto renewal = std::ranges::find(items, "s-sub", &MailItem::slot);
    if (renewal == items.end()) return phone;
    // A renewal that can't be read is passed over. One that can't be saved is logged, yet the
    // returned phone still carries it, so the caller can use it now.
    if (const Result<Push> push = push_from_value(renewal->value)) {
        phone.push = *push;
        phone.quiet = false;
        const Result<void> saved = needs_.phones.set_push(phone.id, *push);
        if (!saved) needs_.log.write_log("phone: {}", saved.error().text);
    }
    return phone;
}

bool Courier::is_newly_paired(const Phone& phone) const {
    const auto now = static_cast<std::uint64_t>(needs_.clock.now_ms());
    // The min keeps the unsigned subtraction from wrapping. A phone added 5 s ahead of this clock
    // gives now - now = 0 and counts as newly paired.
    return now - std::min(now, phone.added) < kNewlyPairedMs;
}

}  // namespace quillet::phone
