// Bytes as text and back. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

/// Two lower-case digits for each byte.
[[nodiscard]] std::string hex_text(std::string_view bytes);

/// Reads pairs of digits in either case; nothing for any other text.
[[nodiscard]] std::optional<std::string> hex_decode(std::string_view text);

/// The standard alphabet of RFC 4648, padded with "=".
[[nodiscard]] std::string base64_encode(std::string_view bytes);

/// The URL-safe alphabet of RFC 4648, not padded.
[[nodiscard]] std::string b64url_encode(std::string_view bytes);

/// Each takes its own alphabet only. Any number of "=" at the end is ignored, as are the bits that make no whole byte.
[[nodiscard]] std::optional<std::string> base64_decode(std::string_view text);
[[nodiscard]] std::optional<std::string> b64url_decode(std::string_view text);

/// Turns each "%" and two hexadecimal digits into that byte; "+" stays. Nothing when a "%" lacks its digits or the
/// result is not valid UTF-8.
[[nodiscard]] std::optional<std::string> percent_decode(std::string_view text);

}  // namespace quillet
