// Unicode properties and case, the same in every locale. Broken UTF-8 reads as U+FFFD. Any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillet {

/// The properties White_Space, Alphabetic, Uppercase and Lowercase.
[[nodiscard]] bool is_white_space(char32_t code_point);
[[nodiscard]] bool is_alphabetic(char32_t code_point);
[[nodiscard]] bool is_uppercase(char32_t code_point);
[[nodiscard]] bool is_lowercase(char32_t code_point);

/// The general categories Nd, Nl and No.
[[nodiscard]] bool is_numeric(char32_t code_point);

[[nodiscard]] inline bool is_alphanumeric(char32_t code_point) {
    return is_alphabetic(code_point) || is_numeric(code_point);
}

/// The general category Cc, which includes tab and line feed.
[[nodiscard]] constexpr bool is_control(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point <= 0x9F);
}

/// Full case mapping: the length may change, and a sigma that ends a word takes its final form.
[[nodiscard]] std::string to_lower(std::string_view text);
[[nodiscard]] std::string to_upper(std::string_view text);

/// The full lower-case form of one character, whatever stands around it.
[[nodiscard]] std::u32string lower_char(char32_t code_point);

/// Without white space at the ends. The result points into `text`.
[[nodiscard]] std::string_view trim(std::string_view text);
[[nodiscard]] std::string_view trim_start(std::string_view text);
[[nodiscard]] std::string_view trim_end(std::string_view text);

/// The runs between white space, none empty. They point into `text`.
[[nodiscard]] std::vector<std::string_view> split_words(std::string_view text);

}  // namespace quillet
