/*
 * Runs a pairing round: `begin` makes a code and puts a greeting under the keys derived from it,
 * then the caller repeats `poll` until it returns false. A round ends by a phone's answer, its
 * deadline, `put_away` or a newer `begin`. All of these meet in the atomic `open_`, so a thread
 * that has blocked on the network finds out afterwards whether its round still counts.
 */
#include "app/phone/pairing/pairing.hpp"

#include "app/phone/pairing/qr_symbol.hpp"
#include "app/platform/crypto.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

constexpr std::chrono::seconds kCodeLifetime{600};

std::uint8_t random_byte() {
    return static_cast<std::uint8_t>(random_bytes(1).front());
}

}  // namespace

Result<Pairing::Round> Pairing::begin(std::string_view lang) {
    const std::string code = draw_pairing_code(random_byte);
    Round round;
    // Numbers start at 1, which leaves 0 free to mean that no round is open. Storing the new
    // number also ends the round before it: its next `poll` finds another number and returns
    // false.
    round.number = ++newest_;
    open_ = round.number;
    round.keys = phone_keys(code);
    round.hello = greeting(lang);

    const std::string shown = with_dashes(code);
    ASSIGN_OR_RETURN(const QrSymbol symbol, encode_qr(fmt::format("https://{}/phone/#{}", needs_.service_host, shown)));
    round.offer = {{"code", shown}, {"size", symbol.size()}, {"path", symbol.svg_path()}};

    RETURN_IF_ERROR(needs_.mailbox.put(round.keys, "hello", round.hello));
    needs_.log.write_log("phone: a code is on screen, waiting for a phone");
    // Taken after the upload, so a slow network does not shorten the ten minutes.
    round.deadline = needs_.clock.steady() + kCodeLifetime;
    return round;
}

bool Pairing::poll(const Round& round) {
    if (open_ != round.number) return false;
    if (needs_.clock.steady() >= round.deadline) {
        if (!close(round)) return false;
        needs_.log.write_log("phone: no phone came while the code was on screen");
        needs_.events.emit_to_island("phone-pair-over", nullptr);
        return false;
    }
    // A failed request or an answer that cannot be read gives nothing here, and the round stays
    // open for the next poll.
    const std::optional<Join> join = take_join(round);
    if (join) handle(round, *join);
    return open_ == round.number;
}

void Pairing::put_away() {
    open_ = 0;
    needs_.log.write_log("phone: the code was put away");
}

Json Pairing::greeting(std::string_view lang) const {
    // Lets a phone tell that it has met this user on this computer before.
    const std::string who = sha256(fmt::format("quillet|{}|{}", needs_.computer_name, needs_.config_dir.text()));
    return {{"computer", needs_.computer_name}, {"lang", lang}, {"who", hex_text(who)}};
}

std::optional<Join> Pairing::take_join(const Round& round) const {
    const Result<std::vector<MailItem>> items = needs_.mailbox.take(round.keys, "join");
    if (!items) needs_.log.write_log("phone: {}", items.error().text);
    if (!items || items->empty()) return std::nullopt;
    Result<Join> join = join_from_value(items->front().value);
    if (join) return *std::move(join);
    needs_.log.write_log("phone: a phone came but could not be understood: {}", join.error().text);
    return std::nullopt;
}

void Pairing::handle(const Round& round, const Join& join) {
    const PhoneKeys keys = keys_of_secret(join.secret);
    Result<Phone> phone = fail("its code was put away");
    if (open_ == round.number) phone = welcome(round, join, keys);
    // The code may have been put away during any of the requests so far. From here on it is too late for that.
    const bool in_time = close(round);
    // Overrides even a successful `welcome`: a phone is stored only when this call was the one to
    // close the round.
    if (!in_time) phone = fail("its code was put away");
    if (phone) {
        needs_.log.write_log("phone: {} connected", phone->id);
        // A store that fails turns the welcome into a refusal, so the phone is not told that it is
        // paired.
        if (const Result<void> added = needs_.phones.add_phone(*phone); !added) phone = fail(added.error());
    }

    const Json who = b64url_decode(join.secret) ? Json(keys.phone_id()) : Json();
    std::ignore = needs_.mailbox.take(round.keys, "hello");
    std::ignore = needs_.mailbox.put(round.keys, "done", {{"ok", phone.has_value()}, {"who", who}});

    if (!phone) needs_.log.write_log("phone: not connected: {}", phone.error().text);
    // The page ends whichever pairing it shows when it hears this.
    if (in_time && newest_ == round.number)
        needs_.events.emit_to_island("phone-paired", phone ? Json(phone->name) : Json());
}

Result<Phone> Pairing::welcome(const Round& round, const Join& join, const PhoneKeys& keys) const {
    ASSIGN_OR_RETURN(Phone phone, admit(join, keys.phone_id(), needs_.clock.now_ms()));
    // After `admit`, so a refused phone gets no greeting on its own channel; if this fails, the
    // phone is not stored.
    RETURN_IF_ERROR(needs_.mailbox.put(keys, "pc", round.hello));
    return phone;
}

bool Pairing::close(const Round& round) {
    std::uint64_t expected = round.number;
    // With round 4 open, closing round 3 changes nothing and returns false. Of several threads
    // closing one round, a single one gets true.
    return open_.compare_exchange_strong(expected, 0);
}

}  // namespace quillet::phone
