#include "base/encoding.hpp"

#include <array>
#include <cstdint>

#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

struct Alphabet {
    static constexpr std::int8_t kNoDigit = -1;

    constexpr explicit Alphabet(std::string_view all_digits) : digits(all_digits) {
        values.fill(kNoDigit);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            values[static_cast<unsigned char>(digits[i])] = static_cast<std::int8_t>(i);
        }
    }

    std::string_view digits;
    std::array<std::int8_t, 256> values{};
};

constexpr Alphabet kStandard("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
constexpr Alphabet kUrlSafe("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");

std::string encode_unpadded(std::string_view bytes, const Alphabet& alphabet) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        for (held += 8; held >= 6; held -= 6) {
            text += alphabet.digits[bits >> (held - 6) & 0x3F];
        }
    }
    if (held > 0) text += alphabet.digits[bits << (6 - held) & 0x3F];
    return text;
}

std::optional<std::string> decode(std::string_view text, const Alphabet& alphabet) {
    text = text.substr(0, text.find_last_not_of('=') + 1);
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const unsigned char digit : text) {
        const std::int8_t value = alphabet.values[digit];
        if (value == Alphabet::kNoDigit) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes += static_cast<char>(bits >> held);
        }
    }
    return bytes;
}

/// The byte that the first two characters stand for.
std::optional<char> leading_hex_byte(std::string_view text) {
    if (text.size() < 2 || !is_ascii_hex(text[0]) || !is_ascii_hex(text[1])) return std::nullopt;
    return static_cast<char>(kHexDigits.find(ascii_lower(text[0])) << 4 | kHexDigits.find(ascii_lower(text[1])));
}

}  // namespace

std::string hex_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

std::optional<std::string> hex_decode(std::string_view text) {
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        const std::optional<char> byte = leading_hex_byte(text);
        if (!byte) return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

std::string base64_encode(std::string_view bytes) {
    std::string text = encode_unpadded(bytes, kStandard);
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

std::string b64url_encode(std::string_view bytes) {
    return encode_unpadded(bytes, kUrlSafe);
}

std::optional<std::string> base64_decode(std::string_view text) {
    return decode(text, kStandard);
}

std::optional<std::string> b64url_decode(std::string_view text) {
    return decode(text, kUrlSafe);
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string bytes;
    while (const auto cut = split_once(text, "%")) {
        const std::optional<char> byte = leading_hex_byte(cut->second);
        if (!byte) return std::nullopt;
        bytes.append(cut->first).push_back(*byte);
        text = cut->second.substr(2);
    }
    bytes.append(text);
    if (!is_valid_utf8(bytes)) return std::nullopt;
    return bytes;
}

}  // namespace quillet
