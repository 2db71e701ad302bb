// What a secret looks like, for the talk view's masking and for the clipboard history. Any thread.
#pragma once

#include <optional>
#include <string_view>

namespace quillet {

/// What opens every PEM block, and what the label of a private key holds.
inline constexpr std::string_view kPemBegin = "-----BEGIN ";
inline constexpr std::string_view kPemPrivateKey = "PRIVATE KEY";

/// White space, quotes, brackets, "=", "," and ";": what a token in a longer text is cut out by.
[[nodiscard]] bool is_word_separator(char32_t code_point);

/// Whether the word begins like an access token of a well-known service, and is long enough to be one.
[[nodiscard]] bool has_token_prefix(std::string_view word);

[[nodiscard]] bool is_jwt_like(std::string_view word);

/// Whether the line's first "=" or ":" gives something like a password or a key a literal value of letters and digits.
[[nodiscard]] bool has_secret_assignment(std::string_view line);

/// What the authority of the text's first address holds before its last "@": a user, perhaps with ":" and a password.
[[nodiscard]] std::optional<std::string_view> address_login(std::string_view text);

/// The password in the text's first address, as a view into the text: from the authority's first ":" to its last "@".
/// Nothing when there is none or it is empty.
[[nodiscard]] std::optional<std::string_view> address_password(std::string_view text);

}  // namespace quillet
