// UTF-8 as bytes and code points. Every function takes any bytes and may be called on any thread.
//
// Windows lets a name hold half a surrogate pair. Text carries such a half in its three-byte form (WTF-8), so that
// the name can be handed back to Windows. That is not valid UTF-8: it reads as one U+FFFD everywhere but in
// `utf8_to_utf16`.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillet {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

struct DecodedChar {
    char32_t code_point;  ///< U+FFFD unless `valid`.
    std::size_t size;     ///< In bytes, at least 1.
    bool valid;
};

/// The first and the last character of a text that is not empty.
[[nodiscard]] DecodedChar first_char(std::string_view text);
[[nodiscard]] DecodedChar last_char(std::string_view text);

/// Appends U+FFFD for a surrogate or a number that is no code point.
void append_utf8(std::string& text, char32_t code_point);

[[nodiscard]] std::u32string decode_utf8(std::string_view text);
[[nodiscard]] std::string encode_utf8(std::u32string_view code_points);

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// Valid UTF-8, with U+FFFD in place of each broken sequence.
[[nodiscard]] std::string lossy_utf8(std::string_view bytes);

/// Drops one leading byte-order mark.
[[nodiscard]] std::string_view without_bom(std::string_view text);

/// The number of code points. A broken sequence counts as one.
[[nodiscard]] std::size_t count_chars(std::string_view text);

/// The first `count` code points, or all of a shorter text.
[[nodiscard]] std::string_view take_chars(std::string_view text, std::size_t count);

/// The longest prefix of at most `limit` bytes that splits no character.
[[nodiscard]] std::string_view take_bytes(std::string_view text, std::size_t limit);

/// `take_chars` and `take_bytes`, followed by an ellipsis when something was cut off. It comes on top of the limit.
[[nodiscard]] std::string cut_chars(std::string_view text, std::size_t count);
[[nodiscard]] std::string cut_bytes(std::string_view text, std::size_t limit);

/// Both keep unpaired surrogates, so any UTF-16 survives the round trip. Other broken UTF-8 becomes U+FFFD.
[[nodiscard]] std::u16string utf8_to_utf16(std::string_view text);
[[nodiscard]] std::string utf16_to_utf8(std::u16string_view units);

}  // namespace quillet
