/*
 * Checks what the mailbox accepts as coming from a phone, and how a code on the screen turns into
 * a stored phone. A round's code gives the keys of a short-lived channel; the phone puts its join
 * there, and poll() reads it, stores the phone, leaves a greeting under the phone's own keys and
 * reports the outcome in the channel's "done" slot. As long as poll() returns true the round goes
 * on, and false ends it.
 */
#include "app/phone/pairing/pairing.hpp"

#include <gmock/gmock.h>

#include "base/text.hpp"
#include "tests/phone/fake_service.hpp"

namespace quillet::phone {
namespace {

using namespace ::testing;
using namespace std::chrono_literals;

using PhoneMailbox = PhoneTest;

TEST_F(PhoneMailbox, TakesOnlyWhatThePhoneSealedForThatSlot) {
    const PhoneKeys ours = phone_keys("ours");
    // Each item but the last has one thing wrong: sealed for the other direction, sealed for
    // another slot, sealed with another phone's keys, outside the asked prefix, too short, or no
    // text at all. Such items are skipped and do not spoil the good one.
    const Json items = {
        {"a-echo", seal_item(ours.to_phone, "a-echo", 1)},
        {"a-moved", seal_item(ours.to_pc, "a-other", 2)},
        {"a-foreign", seal_item(phone_keys("theirs").to_pc, "a-foreign", 3)},
        {"s-unasked", seal_item(ours.to_pc, "s-unasked", 4)},
        {"a-short", "AAAA"},
        {"a-number", 5},
        {"a-good", seal_item(ours.to_pc, "a-good", 6)},
    };
    HttpsResponse reply{200, write_json(Json{{"items", items}})};
    service.intercept = [&](const Json&) { return reply; };
    EXPECT_THAT(mailbox.take(ours, "a-").value(), ElementsAre(FieldsAre("a-good", Json(6))));

    // JSON without usable items counts as an empty mailbox; only a body that is not JSON, or a bad
    // status, is an error.
    for (const char* empty : {"{}", R"({"items":[]})", "7"}) {
        reply.body = empty;
        EXPECT_THAT(mailbox.take(ours, "a-").value(), IsEmpty()) << empty;
    }
    reply.body = "<html>";
    EXPECT_THAT(mailbox.take(ours, "a-").error().text, StartsWith("the mailbox said something else: "));
    reply.status = 500;
    EXPECT_EQ(mailbox.put(ours, "r-1", 1).error().text, "the mailbox said 500");
}

struct PhonePairing : PhoneTest {
    Pairing::Round begin() { return pairing.begin("tr").value(); }

    static PhoneKeys channel(const Pairing::Round& round) {
        // The dashes in the code are not part of the secret, so both ends must strip them before
        // deriving keys.
        return phone_keys(replace_all(text_at(round.offer, "code"), "-", ""));
    }

    // The default secret is a SHA-256 digest, so 32 bytes long; the refused cases pass something
    // shorter or undecodable.
    void join(const Pairing::Round& round, const std::string& secret = b64url_encode(sha256("secret"))) {
        service.put(channel(round), "join", {{"name", "Ada"}, {"secret", secret}, {"app", {{"os", "os"}}}});
    }

    /// Runs `action` once, while the next request for that slot is under way.
    void during(std::string slot, std::function<void()> action) {
        service.intercept = [slot, action](const Json& request) mutable {
            // The action is taken out before it is run. Requests that it makes itself, such as
            // those of begin(), therefore do not start it again.
            if (request["slot"] == slot && action) std::exchange(action, nullptr)();
            return std::nullopt;
        };
    }

    Pairing pairing{{"service.example", "DESK", Path("C:\\config"), phones, mailbox, clock, page.events, page.log}};
};

TEST_F(PhonePairing, OutlastsFaultsAndPairsOnePhone) {
    const Pairing::Round round = begin();
    // Neither a failing service nor a join without its secret ends the round; the code stays good
    // for the proper join that follows.
    service.intercept = [](const Json&) { return HttpsResponse{503, ""}; };
    EXPECT_TRUE(pairing.poll(round));
    service.intercept = nullptr;
    service.put(channel(round), "join", {{"name", "Ada"}});
    EXPECT_TRUE(pairing.poll(round));
    join(round);
    EXPECT_FALSE(pairing.poll(round));
    // A second phone that uses the same code comes too late: the round is over and the store keeps
    // its one phone.
    join(round, b64url_encode(sha256("another")));
    EXPECT_FALSE(pairing.poll(round));

    ASSERT_THAT(phones.load_phones(), SizeIs(1));
    const Phone phone = phones.load_phones().front();
    const Json hello = {{"computer", "DESK"}, {"lang", "tr"}, {"who", hex_text(sha256("quillet|DESK|C:\\config"))}};
    EXPECT_EQ(service.take(keys(phone), "pc"), hello);
    EXPECT_EQ(service.take(channel(round), "hello"), nullptr);
    EXPECT_EQ(service.take(channel(round), "done"), (Json{{"ok", true}, {"who", phone.id}}));
    EXPECT_THAT(page.events.payloads("phone-paired"), ElementsAre(Json("Ada")));
    EXPECT_THAT(page.log.lines(), Contains("phone: a phone came but could not be understood: missing field `secret`"));
}

TEST_F(PhonePairing, ARefusedPhoneIsToldSo) {
    // A secret that is too short can still be decoded, so the reply can name the phone that it
    // would have been. One that is not base64url leaves nothing to name, and who is null.
    const std::pair<std::string, Json> cases[] = {{b64url_encode("short"), phone_keys("short").phone_id()},
                                                  {"+/", nullptr}};
    for (const auto& [secret, who] : cases) {
        const Pairing::Round round = begin();
        join(round, secret);
        EXPECT_FALSE(pairing.poll(round));
        EXPECT_EQ(service.take(channel(round), "done"), (Json{{"ok", false}, {"who", who}}));
    }
    // The page hears of a refusal through the same event, with null in place of the name.
    EXPECT_THAT(page.events.payloads("phone-paired"), ElementsAre(Json(), Json()));
    EXPECT_THAT(phones.load_phones(), IsEmpty());
}

TEST_F(PhonePairing, ACodeThatWasPutAwayPairsNobodyAndEndsNoNewerOne) {
    // The code is put away at two moments: while the join is being read, and while the greeting is
    // being written under "pc". In both cases no phone may remain in the store.
    for (const char* slot : {"join", "pc"}) {
        const Pairing::Round old = begin();
        Pairing::Round newer;
        join(old);
        during(slot, [&] {
            pairing.put_away();
            newer = begin();
        });
        EXPECT_FALSE(pairing.poll(old));
        EXPECT_EQ(service.take(channel(old), "done")["ok"], false);
        // The old round's end must not touch the round that began in the meantime.
        EXPECT_TRUE(pairing.poll(newer));
    }
    EXPECT_THAT(phones.load_phones(), IsEmpty());
    EXPECT_THAT(page.events.payloads("phone-paired"), IsEmpty());
}

TEST_F(PhonePairing, OnlyTheCodeOnScreenRunsOut) {
    const Pairing::Round old = begin();
    // Beginning again replaces the code on screen, so the first round is over without an event of
    // its own.
    const Pairing::Round round = begin();
    clock.advance(599s);
    EXPECT_TRUE(pairing.poll(round));
    // At 600 s the code has run out, and a join that is already waiting no longer counts.
    clock.advance(1s);
    join(round);
    EXPECT_FALSE(pairing.poll(old));
    EXPECT_FALSE(pairing.poll(round));
    EXPECT_THAT(page.events.payloads("phone-pair-over"), SizeIs(1));
    EXPECT_THAT(phones.load_phones(), IsEmpty());
}

}  // namespace
}  // namespace quillet::phone
