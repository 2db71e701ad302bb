// Which phone hears what, and whose answer counts.
#pragma once

#include "app/phone/store/phone.hpp"

namespace quillet::phone {

[[nodiscard]] bool is_away(std::uint32_t idle_seconds);

/// `kind` is "done", "limits" or "notices".
[[nodiscard]] bool hears_news(const Phone& phone, std::string_view kind, bool away);
[[nodiscard]] bool follows_live_status(const Phone& phone);

/// Only an app has permissions; a phone without it is paired for nothing but answering.
[[nodiscard]] bool may_answer(const Phone& phone);
/// The setting `phone_when` governs phones without the app; an app has its own wishes.
[[nodiscard]] bool should_ask(const Phone& phone, bool away, std::string_view phone_when);

}  // namespace quillet::phone
