#include "app/spend/json_picker.hpp"

#include <algorithm>

#include "app/spend/byte_search.hpp"
#include "base/json_scanner.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::spend {
namespace {

/// Of the escape that the text starts with; 0 for a bad one.
std::size_t escape_size(std::string_view text) {
    constexpr std::size_t kUnicodeEscapeSize = 6;
    switch (text.size() < 2 ? '\0' : text[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': return 2;
        case 'u':
            if (text.size() < kUnicodeEscapeSize || !std::ranges::all_of(text.substr(2, 4), is_ascii_hex)) return 0;
            return kUnicodeEscapeSize;
        default: return 0;
    }
}

template <class Integer>
bool assign_integer(std::string_view text, Integer& number) {
    const auto parsed = parse_integer<Integer>(text);
    number = parsed.value_or(0);
    return parsed.has_value();
}

}  // namespace

std::string Quoted::text() const {
    std::string plain;
    return JsonScanner(json).read_string(plain) ? plain : std::string();
}

bool JsonPicker::skip() {
    std::string closers;
    while (true) {
        if (!closers.empty() && closers.back() == '}' && !skip_key()) return false;
        if (const char first = peek(); first == '{' || first == '[') {
            rest_.remove_prefix(1);
            const char closer = first == '{' ? '}' : ']';
            if (!take(closer)) {
                closers += closer;
                continue;
            }
        } else if (!skip_scalar()) {
            return false;
        }
        while (!closers.empty() && take(closers.back())) {
            closers.pop_back();
        }
        if (closers.empty()) return true;
        if (!take(',')) return false;
    }
}

bool JsonPicker::read_value(Quoted& quoted) {
    if (peek() != '"') return false;
    const char* const start = rest_.data();
    if (!skip_string(quoted.escaped)) return false;
    quoted.json = {start, rest_.data()};
    return true;
}

bool JsonPicker::read_value(std::string_view& text) {
    Quoted quoted;
    if (!read_value(quoted)) return false;
    text = quoted.json.substr(1, quoted.json.size() - 2);
    if (quoted.escaped) text = unescaped_.emplace_front(quoted.text());
    return true;
}

bool JsonPicker::read_value(bool& flag) {
    flag = peek() == 't';
    return take_word(flag ? "true" : "false");
}

bool JsonPicker::read_value(std::uint64_t& number) {
    return assign_integer(take_number(), number);
}

bool JsonPicker::read_value(std::int64_t& number) {
    return assign_integer(take_number(), number);
}

bool JsonPicker::read_value(double& number) {
    const auto parsed = parse_double(take_number());
    number = parsed.value_or(0);
    return parsed.has_value();
}

bool JsonPicker::take_word(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
}

std::string_view JsonPicker::take_number() {
    peek();
    std::size_t size = 0;
    const auto one = [&](char wanted) { return size < rest_.size() && ascii_lower(rest_[size]) == wanted && ++size; };
    const auto digits = [&] {
        const std::size_t start = size;
        while (size < rest_.size() && is_ascii_digit(rest_[size])) {
            ++size;
        }
        return size > start;
    };
    one('-');
    if (!one('0') && !digits()) return {};
    if (one('.') && !digits()) return {};
    if (one('e')) {
        if (!one('+')) one('-');
        if (!digits()) return {};
    }
    const std::string_view number = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return number;
}

bool JsonPicker::skip_string(bool& escaped) {
    if (!take('"')) return false;
    while (true) {
        const std::size_t stop = find_string_stop(rest_);
        if (stop == std::string_view::npos) return false;
        rest_.remove_prefix(stop);
        if (rest_[0] == '"') return take('"');
        std::size_t size = 0;
        if (rest_[0] == '\\') {
            escaped = true;
            size = escape_size(rest_);
        } else if (const DecodedChar next = first_char(rest_); next.valid && next.code_point >= ' ') {
            size = next.size;
        }
        if (size == 0) return false;
        rest_.remove_prefix(size);
    }
}

bool JsonPicker::skip_key() {
    bool escaped = false;
    return skip_string(escaped) && take(':');
}

bool JsonPicker::skip_scalar() {
    bool escaped = false;
    switch (peek()) {
        case '"': return skip_string(escaped);
        case 't': return take_word("true");
        case 'f': return take_word("false");
        case 'n': return take_word("null");
        default: return !take_number().empty();
    }
}

}  // namespace quillet::spend
