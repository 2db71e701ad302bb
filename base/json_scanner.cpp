#include "base/json_scanner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "base/surrogates.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

constexpr std::size_t kUnicodeEscapeSize = 6;

constexpr bool is_json_space(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

constexpr bool stands_for_itself(char c) {
    return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
}

std::size_t run_size(std::string_view text, auto belongs) {
    std::size_t size = 0;
    while (size < text.size() && belongs(text[size])) {
        ++size;
    }
    return size;
}

/// The UTF-16 unit of the escape that the text starts with.
std::optional<char32_t> leading_unicode_escape(std::string_view text) {
    if (text.size() < kUnicodeEscapeSize || !text.starts_with("\\u") || !is_ascii_hex(text[2])) return std::nullopt;
    return parse_integer<std::uint16_t>(text.substr(2, 4), 16);
}

/// Of a text that has the form of a JSON number. Nothing when it is too large for a double.
std::optional<JsonNumber> number_value(std::string_view text) {
    if (const auto whole = parse_integer<std::uint64_t>(text)) return *whole;
    if (const auto negative = parse_integer<std::int64_t>(text)) return *negative;
    if (const auto real = parse_double(text)) return *real;
    // Too large or too small, and only strtod tells which.
    const double rounded = std::strtod(std::string(text).c_str(), nullptr);
    if (!std::isfinite(rounded)) return std::nullopt;
    return rounded;
}

}  // namespace

char JsonScanner::peek() {
    rest_.remove_prefix(run_size(rest_, [](char c) { return is_json_space(c); }));
    return rest_.empty() ? '\0' : rest_.front();
}

bool JsonScanner::skip(char token) {
    if (peek() != token) return false;
    rest_.remove_prefix(1);
    return true;
}

bool JsonScanner::expect(std::string_view token) {
    return (peek() == token.front() && take(token)) || refuse("expected `" + std::string(token) + "`");
}

bool JsonScanner::expect_end() {
    return (peek() == '\0' && rest_.empty()) || refuse("trailing characters");
}

bool JsonScanner::read_string(std::string& text) {
    if (!skip('"')) return refuse("expected a string");
    while (true) {
        const std::string_view plain = rest_.substr(0, run_size(rest_, [](char c) { return stands_for_itself(c); }));
        if (!is_valid_utf8(plain)) return refuse("invalid UTF-8 in a string");
        text += plain;
        rest_.remove_prefix(plain.size());
        if (take("\"")) return true;
        if (rest_.empty()) return refuse("unfinished string");
        if (!rest_.starts_with('\\')) return refuse("control character in a string");
        if (!read_escape(text)) return false;
    }
}

bool JsonScanner::read_number(JsonNumber& number) {
    if (const char first = peek(); first != '-' && !is_ascii_digit(first)) return refuse("expected a value");
    const std::string_view start = rest_;
    take("-");
    if (!take("0") && !take_digits()) return refuse("invalid number");
    if (take(".") && !take_digits()) return refuse("invalid number");
    if (take("e") || take("E")) {
        if (!take("+")) take("-");
        if (!take_digits()) return refuse("invalid number");
    }
    const std::optional<JsonNumber> value = number_value(start.substr(0, start.size() - rest_.size()));
    if (!value) return refuse("number out of range");
    number = *value;
    return true;
}

bool JsonScanner::refuse(std::string_view reason) {
    const std::string_view before = text_.substr(0, text_.size() - rest_.size());
    const std::string_view line = before.substr(before.rfind('\n') + 1);
    error_ = std::string(reason) + " at line " + std::to_string(std::ranges::count(before, '\n') + 1) + " column " +
             std::to_string(count_chars(line) + 1);
    return false;
}

bool JsonScanner::take(std::string_view bytes) {
    if (!rest_.starts_with(bytes)) return false;
    rest_.remove_prefix(bytes.size());
    return true;
}

bool JsonScanner::take_digits() {
    const std::size_t count = run_size(rest_, is_ascii_digit);
    rest_.remove_prefix(count);
    return count > 0;
}

bool JsonScanner::read_escape(std::string& text) {
    constexpr std::string_view kLetters = "\"\\/bfnrt";
    constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
    const std::size_t found = rest_.size() > 1 ? kLetters.find(rest_[1]) : std::string_view::npos;
    if (found == std::string_view::npos) return read_unicode_escape(text);
    text += kMeanings[found];
    rest_.remove_prefix(2);
    return true;
}

bool JsonScanner::read_unicode_escape(std::string& text) {
    const std::optional<char32_t> unit = leading_unicode_escape(rest_);
    if (!unit) return refuse("invalid escape");
    rest_.remove_prefix(kUnicodeEscapeSize);
    const char32_t next = is_high_surrogate(*unit) ? leading_unicode_escape(rest_).value_or(0) : 0;
    if (is_low_surrogate(next)) {
        rest_.remove_prefix(kUnicodeEscapeSize);
        append_utf8(text, combine_surrogates(*unit, next));
    } else {
        append_utf8(text, *unit);  // A lone surrogate becomes U+FFFD.
    }
    return true;
}

}  // namespace quillet
