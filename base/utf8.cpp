#include "base/utf8.hpp"

#include <cstdint>
#include <cstring>

#include "base/surrogates.hpp"

namespace quillet {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kMaxCharBytes = 4;

constexpr bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Like `first_char`, but a surrogate counts as valid. A broken sequence ends before the first byte that cannot belong
/// to it, so that byte is read again.
DecodedChar first_char_or_surrogate(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) return {lead, 1, true};
    if (lead < 0xC2 || lead > 0xF4) return {kReplacementCharacter, 1, false};

    const std::size_t size = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms and numbers beyond the last code point.
    unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned highest = lead == 0xF4 ? 0x8F : 0xBF;
    char32_t code_point = lead & (0x7F >> size);
    for (std::size_t i = 1; i < size; ++i) {
        const unsigned byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (byte < lowest || byte > highest) return {kReplacementCharacter, i, false};
        code_point = code_point << 6 | (byte & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {code_point, size, true};
}

void append_char_or_surrogate(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    int following = c < 0x800 ? 1 : c < kFirstSupplementary ? 2 : 3;
    text += static_cast<char>(0xFF80 >> following | c >> (6 * following));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (c >> (6 * following) & 0x3F));
    }
}

bool starts_with_ascii_word(std::string_view bytes) {
    std::uint64_t word = 0;
    if (bytes.size() < sizeof word) return false;
    std::memcpy(&word, bytes.data(), sizeof word);
    return (word & 0x8080808080808080) == 0;
}

std::size_t valid_prefix_size(std::string_view bytes) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
        if (starts_with_ascii_word(rest)) {
            rest.remove_prefix(sizeof(std::uint64_t));
            continue;
        }
        const DecodedChar next = first_char(rest);
        if (!next.valid) break;
        rest.remove_prefix(next.size);
    }
    return bytes.size() - rest.size();
}

std::string marked_if_cut(std::string_view kept, std::string_view whole) {
    std::string text(kept);
    if (kept.size() < whole.size()) text += kEllipsis;
    return text;
}

}  // namespace

DecodedChar first_char(std::string_view text) {
    const DecodedChar found = first_char_or_surrogate(text);
    return is_surrogate(found.code_point) ? DecodedChar{kReplacementCharacter, found.size, false} : found;
}

DecodedChar last_char(std::string_view text) {
    std::size_t size = 1;
    while (size < kMaxCharBytes && size < text.size() && is_continuation(text[text.size() - size])) {
        ++size;
    }
    const DecodedChar found = first_char(text.substr(text.size() - size));
    return found.size == size ? found : DecodedChar{kReplacementCharacter, 1, false};
}

void append_utf8(std::string& text, char32_t code_point) {
    const bool valid = code_point <= kLastCodePoint && !is_surrogate(code_point);
    append_char_or_surrogate(text, valid ? code_point : kReplacementCharacter);
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string code_points;
    code_points.reserve(text.size());
    while (!text.empty()) {
        const DecodedChar next = first_char(text);
        code_points += next.code_point;
        text.remove_prefix(next.size);
    }
    return code_points;
}

std::string encode_utf8(std::u32string_view code_points) {
    std::string text;
    text.reserve(code_points.size());
    for (const char32_t code_point : code_points) {
        append_utf8(text, code_point);
    }
    return text;
}

bool is_valid_utf8(std::string_view bytes) {
    return valid_prefix_size(bytes) == bytes.size();
}

std::string lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (true) {
        const std::size_t valid = valid_prefix_size(bytes);
        text += bytes.substr(0, valid);
        bytes.remove_prefix(valid);
        if (bytes.empty()) return text;
        append_utf8(text, kReplacementCharacter);
        bytes.remove_prefix(first_char(bytes).size);
    }
}

std::string_view without_bom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return text.starts_with(kBom) ? text.substr(kBom.size()) : text;
}

std::size_t count_chars(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        text.remove_prefix(first_char(text).size);
    }
    return count;
}

std::string_view take_chars(std::string_view text, std::size_t count) {
    std::size_t size = 0;
    for (; count > 0 && size < text.size(); --count) {
        size += first_char(text.substr(size)).size;
    }
    return text.substr(0, size);
}

std::string_view take_bytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t start = limit;
    while (start > 0 && limit - start < kMaxCharBytes - 1 && is_continuation(text[start])) {
        --start;
    }
    const bool splits = start + first_char(text.substr(start)).size > limit;
    return text.substr(0, splits ? start : limit);
}

std::string cut_chars(std::string_view text, std::size_t count) {
    return marked_if_cut(take_chars(text, count), text);
}

std::string cut_bytes(std::string_view text, std::size_t limit) {
    return marked_if_cut(take_bytes(text, limit), text);
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    while (!text.empty()) {
        const DecodedChar next = first_char_or_surrogate(text);
        text.remove_prefix(next.size);
        if (next.code_point < kFirstSupplementary) {
            units += static_cast<char16_t>(next.code_point);
            continue;
        }
        const char32_t offset = next.code_point - kFirstSupplementary;
        units += static_cast<char16_t>(kFirstHighSurrogate + (offset >> 10));
        units += static_cast<char16_t>(kFirstLowSurrogate + (offset & 0x3FF));
    }
    return units;
}

std::string utf16_to_utf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code_point = units[i];
        if (is_high_surrogate(code_point) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
            code_point = combine_surrogates(code_point, units[++i]);
        }
        append_char_or_surrogate(text, code_point);
    }
    return text;
}

}  // namespace quillet
