#include "base/unicode.hpp"

#include <algorithm>
#include <span>

#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

struct Range {
    char32_t first;
    char32_t last;
};

struct CaseMapping {
    char32_t from;
    char32_t to[3];  // Filled up with zeros.
};

#include "base/unicode_tables.inc"

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kFinalSigma = 0x3C2;

bool contains(std::span<const Range> ranges, char32_t code_point) {
    const auto found = std::ranges::lower_bound(ranges, code_point, {}, &Range::last);
    return found != ranges.end() && found->first <= code_point;
}

template <class Emit>
void map_case(std::span<const CaseMapping> mappings, char32_t code_point, Emit emit) {
    const auto found = std::ranges::lower_bound(mappings, code_point, {}, &CaseMapping::from);
    if (found == mappings.end() || found->from != code_point) return emit(code_point);
    for (const char32_t mapped : found->to) {
        if (mapped != 0) emit(mapped);
    }
}

bool ends_with_cased(std::string_view text) {
    while (!text.empty()) {
        const DecodedChar last = last_char(text);
        if (!contains(kCaseIgnorable, last.code_point)) return contains(kCased, last.code_point);
        text.remove_suffix(last.size);
    }
    return false;
}

bool starts_with_cased(std::string_view text) {
    while (!text.empty()) {
        const DecodedChar first = first_char(text);
        if (!contains(kCaseIgnorable, first.code_point)) return contains(kCased, first.code_point);
        text.remove_prefix(first.size);
    }
    return false;
}

std::size_t word_size(std::string_view text) {
    std::size_t size = 0;
    while (size < text.size()) {
        const DecodedChar next = first_char(text.substr(size));
        if (is_white_space(next.code_point)) break;
        size += next.size;
    }
    return size;
}

}  // namespace

bool is_white_space(char32_t code_point) {
    return code_point < kFirstNonAscii ? is_ascii_space(static_cast<char>(code_point))
                                       : contains(kWhiteSpace, code_point);
}

bool is_alphabetic(char32_t code_point) {
    return code_point < kFirstNonAscii ? is_ascii_alpha(static_cast<char>(code_point))
                                       : contains(kAlphabetic, code_point);
}

bool is_uppercase(char32_t code_point) {
    return code_point < kFirstNonAscii ? is_ascii_upper(static_cast<char>(code_point))
                                       : contains(kUppercase, code_point);
}

bool is_lowercase(char32_t code_point) {
    return code_point < kFirstNonAscii ? is_ascii_lower(static_cast<char>(code_point))
                                       : contains(kLowercase, code_point);
}

bool is_numeric(char32_t code_point) {
    return code_point < kFirstNonAscii ? is_ascii_digit(static_cast<char>(code_point)) : contains(kNumeric, code_point);
}

std::string to_lower(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto [code_point, size, valid] = first_char(text.substr(at));
        if (code_point < kFirstNonAscii) {
            lower += ascii_lower(text[at]);
        } else if (code_point == kCapitalSigma && ends_with_cased(text.substr(0, at)) &&
                   !starts_with_cased(text.substr(at + size))) {
            append_utf8(lower, kFinalSigma);
        } else {
            map_case(kToLower, code_point, [&](char32_t mapped) { append_utf8(lower, mapped); });
        }
        at += size;
    }
    return lower;
}

std::string to_upper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    for (const char32_t code_point : decode_utf8(text)) {
        map_case(kToUpper, code_point, [&](char32_t mapped) { append_utf8(upper, mapped); });
    }
    return upper;
}

std::u32string lower_char(char32_t code_point) {
    std::u32string lower;
    map_case(kToLower, code_point, [&](char32_t mapped) { lower += mapped; });
    return lower;
}

std::string_view trim(std::string_view text) {
    return trim_end(trim_start(text));
}

std::string_view trim_start(std::string_view text) {
    while (!text.empty()) {
        const DecodedChar first = first_char(text);
        if (!is_white_space(first.code_point)) break;
        text.remove_prefix(first.size);
    }
    return text;
}

std::string_view trim_end(std::string_view text) {
    while (!text.empty()) {
        const DecodedChar last = last_char(text);
        if (!is_white_space(last.code_point)) break;
        text.remove_suffix(last.size);
    }
    return text;
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    for (text = trim_start(text); !text.empty(); text = trim_start(text.substr(words.back().size()))) {
        words.push_back(text.substr(0, word_size(text)));
    }
    return words;
}

}  // namespace quillet
