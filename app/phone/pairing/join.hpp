// The pairing code, and what a phone answers to it.
#pragma once

#include <cstdint>
#include <functional>

#include "app/phone/store/phone.hpp"

namespace quillet::phone {

/// Sixteen characters that are hard to mistake for one another, each equally likely.
[[nodiscard]] std::string draw_pairing_code(const std::function<std::uint8_t()>& random_byte);
/// In groups of four, as it is shown.
[[nodiscard]] std::string with_dashes(std::string_view code);

struct Join {
    std::string name;
    std::string secret;
    std::optional<Push> push;
    std::optional<App> app;
};

[[nodiscard]] Result<Join> join_from_value(const Json& value);

/// Without control characters, and then cut to `limit` characters.
[[nodiscard]] std::string clean_phone_name(std::string_view text, std::size_t limit);

/// The phone as it is to be stored, or why it is refused.
[[nodiscard]] Result<Phone> admit(const Join& join, std::string id, std::uint64_t now_ms);

}  // namespace quillet::phone
