// The form in which names are compared: lower case, and without the accents of Latin letters. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::launcher {

[[nodiscard]] std::string fold_text(std::string_view name);
/// The same into a buffer that is used again, which allocates nothing once it has grown.
void fold_text(std::string_view name, std::string& folded);

/// One flag for each byte of the folded name. An ASCII name needs none: its offsets do not move, so `is_word_start` can
/// be asked of the name itself.
void find_word_starts(std::string_view name, std::vector<std::uint8_t>& starts);

/// A bit for each letter, for each pair of digits, and for anything beyond ASCII.
[[nodiscard]] std::uint32_t letter_mask(std::string_view folded);

/// False when a text with the first mask cannot contain one with the second.
[[nodiscard]] constexpr bool may_contain(std::uint32_t letters, std::uint32_t wanted) {
    return (letters & wanted) == wanted;
}

/// Stands for the character before the first and after the last.
inline constexpr char32_t kNoChar = 0;

/// After a separator, at a hump of camel case, and at the capital that follows an acronym: the F of "HTMLFile".
[[nodiscard]] bool is_word_start(char32_t previous, char32_t current, char32_t next);

}  // namespace quillet::launcher
