/*
 * Loads the phones afresh on each call, filters them by the audience rules and pushes through the
 * courier one after another. `news` and `live` log a failed push and go on to the next phone,
 * while `test` hands its error back. Only `live` has a memory: the digest each phone was last
 * told.
 */
#include "app/phone/notices/notices.hpp"

#include "app/phone/notices/audience.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::seconds kNewsTtl = 1h;
constexpr std::chrono::seconds kLiveTtl = 15min;
constexpr std::chrono::seconds kTestTtl = 100s;

}  // namespace

void Notices::news(std::string_view kind, const Json& note) const {
    const bool away = is_away(needs_.idle_seconds());
    for (const Phone& phone : needs_.phones.load_phones()) {
        if (!hears_news(phone, kind, away) || needs_.lines.line_here(phone.id)) continue;
        const Result<void> told = needs_.courier.tell_phone(phone, note, kNewsTtl);
        if (!told) needs_.log.write_log("phone: {} not told: {}", phone.id, told.error().text);
    }
}

void Notices::live(const Json& note, const std::string& digest, bool again) {
    for (const Phone& phone : needs_.phones.load_phones()) {
        if (!follows_live_status(phone)) continue;
        // A phone on its live line counts as told: its digest is recorded without a push, so
        // leaving the line does not bring the same state again. `again` overrides the memory, not
        // the line.
        const bool knows = needs_.lines.line_here(phone.id) || (!again && was_told(phone.id, digest));
        const Result<void> told = knows ? Result<void>() : needs_.courier.tell_phone(phone, note, kLiveTtl);
        if (told) {
            // A failed push leaves the old digest, so the next call tries anew. The lock covers
            // just this write, not the blocking push.
            told_digests_.lock()->insert_or_assign(phone.id, digest);
        } else {
            needs_.log.write_log("phone: {} not told what runs: {}", phone.id, told.error().text);
        }
    }
}

Result<void> Notices::test(std::string_view id, const Json& note) const {
    const std::optional<Phone> stored = needs_.phones.find(id);
    if (!stored) return fail("no such phone");
    const std::optional<Phone> phone = needs_.courier.check_phone_mailbox(*stored);
    if (!phone) return fail("the phone disconnected");
    return needs_.courier.tell_phone(*phone, note, kTestTtl);
}

bool Notices::was_told(const std::string& id, const std::string& digest) const {
    const auto digests = told_digests_.lock();
    const auto found = digests->find(id);
    return found != digests->end() && found->second == digest;
}

}  // namespace quillet::phone
