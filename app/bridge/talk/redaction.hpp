// Keeps secrets out of the texts that leave for a phone. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillet::bridge {

/// With "•••" in place of private keys, secret assignments, tokens and the passwords in addresses.
[[nodiscard]] std::string mask_secrets(std::string_view text);

/// `mask_secrets`, then cut to `limit` characters, of which the last is "…" if any were left out.
[[nodiscard]] std::string mask_private_keys(std::string_view text, std::size_t limit);

}  // namespace quillet::bridge
