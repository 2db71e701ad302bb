// Text as bytes: ASCII classes and case, splitting, joining and numbers. See unicode.hpp for what goes beyond ASCII.
// A returned view points into the argument. Any thread.
#pragma once

#include <charconv>
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillet {

[[nodiscard]] constexpr bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}
[[nodiscard]] constexpr bool is_ascii_lower(char c) {
    return c >= 'a' && c <= 'z';
}
[[nodiscard]] constexpr bool is_ascii_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
[[nodiscard]] constexpr bool is_ascii_alpha(char c) {
    return is_ascii_lower(c) || is_ascii_upper(c);
}
[[nodiscard]] constexpr bool is_ascii_alnum(char c) {
    return is_ascii_alpha(c) || is_ascii_digit(c);
}
[[nodiscard]] constexpr bool is_ascii_hex(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
/// Space, tab, line feed, vertical tab, form feed and carriage return.
[[nodiscard]] constexpr bool is_ascii_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

[[nodiscard]] constexpr char ascii_lower(char c) {
    return is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}
[[nodiscard]] constexpr char ascii_upper(char c) {
    return is_ascii_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}
[[nodiscard]] std::string ascii_lower(std::string_view text);
[[nodiscard]] std::string ascii_upper(std::string_view text);

[[nodiscard]] bool is_ascii(std::string_view text);

/// These ignore the case of A to Z only.
[[nodiscard]] bool equals_ignore_case(std::string_view a, std::string_view b);
[[nodiscard]] bool starts_with_ignore_case(std::string_view text, std::string_view prefix);
[[nodiscard]] bool ends_with_ignore_case(std::string_view text, std::string_view suffix);
[[nodiscard]] bool contains_ignore_case(std::string_view text, std::string_view part);

/// Without any of the bytes of `set` at the ends; by default, without ASCII white space.
[[nodiscard]] std::string_view trim_ascii(std::string_view text, std::string_view set = " \t\n\v\f\r");
/// The same at the end alone.
[[nodiscard]] std::string_view trim_ascii_end(std::string_view text, std::string_view set = " \t\n\v\f\r");

/// What is left after the prefix or before the suffix; nothing when the text lacks it.
[[nodiscard]] std::optional<std::string_view> strip_prefix(std::string_view text, std::string_view prefix);
[[nodiscard]] std::optional<std::string_view> strip_suffix(std::string_view text, std::string_view suffix);

/// Keeps empty pieces: n separators give n + 1 pieces.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text, char separator);

/// What stands before and after the first separator; nothing when there is none.
[[nodiscard]] std::optional<std::pair<std::string_view, std::string_view>> split_once(std::string_view text,
                                                                                      std::string_view separator);

/// A line ends at LF or CR LF. A final line break starts no new line, and an empty text has no lines.
[[nodiscard]] std::vector<std::string_view> split_lines(std::string_view text);

template <class Pieces = std::initializer_list<std::string_view>>
[[nodiscard]] std::string join(const Pieces& pieces, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& piece : pieces) {
        joined.append(std::exchange(before, separator)).append(piece);
    }
    return joined;
}

/// From left to right; what was put in is not searched again. An empty `from` replaces nothing.
[[nodiscard]] std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// The whole text as digits after an optional "+" (or "-", for a signed type). Nothing for any other character,
/// white space included, and for a value that does not fit.
template <std::integral Integer>
[[nodiscard]] std::optional<Integer> parse_integer(std::string_view text, int base = 10) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Integer value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

/// The whole text as a finite decimal number with an optional sign, fraction and exponent, whatever the locale.
[[nodiscard]] std::optional<double> parse_double(std::string_view text);

}  // namespace quillet
