/*
 * Answers yes or no from a phone's stored wishes and permissions and from how long the computer
 * has been idle, without keeping state or doing I/O.
 */
#include "app/phone/notices/audience.hpp"

namespace quillet::phone {
namespace {

constexpr std::uint32_t kAwayAfterSeconds = 60;

bool wishes_for(const Phone& phone, std::string_view kind) {
    if (kind == "done") return phone.wants.done;
    if (kind == "limits") return phone.wants.limits;
    // A kind outside the three ends here as false, so nobody hears it.
    return kind == "notices" && phone.wants.notices && phone.may.notices;
}

}  // namespace

bool is_away(std::uint32_t idle_seconds) {
    return idle_seconds >= kAwayAfterSeconds;
}

bool hears_news(const Phone& phone, std::string_view kind, bool away) {
    // With `wants.away` set, 59 idle seconds mean no push and 60 allow one.
    return phone.app && phone.push && wishes_for(phone, kind) && (away || !phone.wants.away);
}

bool follows_live_status(const Phone& phone) {
    return phone.app && phone.push && phone.shows && phone.wants.live && !phone.quiet;
}

bool may_answer(const Phone& phone) {
    return !phone.app || phone.may.answer;
}

bool should_ask(const Phone& phone, bool away, std::string_view phone_when) {
    if (!phone.app) return away || phone_when == "always";
    return phone.may.answer && phone.wants.asks && (away || !phone.wants.away);
}

}  // namespace quillet::phone
