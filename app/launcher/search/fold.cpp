#include "app/launcher/search/fold.hpp"

#include <array>
#include <utility>

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

constexpr char32_t kFirstNonAscii = 0x80;

struct Accents {
    char plain;
    std::u32string_view accented;
};

// The Turkish İ is listed as a capital, because its lower case is two characters.
constexpr Accents kAccents[]{
    {'a', U"àáâãäåāăą"},  {'c', U"çćĉċč"},      {'d', U"ďđ"},  {'e', U"èéêëēĕėęě"}, {'g', U"ĝğġģ"},
    {'h', U"ĥħ"},         {'i', U"ìíîïĩīĭįıİ"}, {'j', U"ĵ"},   {'k', U"ķ"},         {'l', U"ĺļľŀł"},
    {'n', U"ñńņň"},       {'o', U"òóôõöøōŏő"},  {'r', U"ŕŗř"}, {'s', U"śŝşšș"},     {'t', U"ţťŧț"},
    {'u', U"ùúûüũūŭůűų"}, {'w', U"ŵ"},          {'y', U"ýÿŷ"}, {'z', U"źżž"},
};

constexpr auto kPlainLetters = [] {
    std::array<char, U'ț' + 1> letters{};
    for (const auto& [plain, accented] : kAccents) {
        for (const char32_t letter : accented)
            letters[letter] = plain;
    }
    return letters;
}();

constexpr auto kLetterBits = [] {
    constexpr int kFirstDigitBit = 26;
    constexpr int kNonAsciiBit = 31;
    std::array<std::uint32_t, 256> bits{};
    for (int byte = 'a'; byte <= 'z'; ++byte)
        bits[byte] = 1u << (byte - 'a');
    for (int byte = '0'; byte <= '9'; ++byte)
        bits[byte] = 1u << (kFirstDigitBit + (byte - '0') / 2);
    for (std::size_t byte = kFirstNonAscii; byte < bits.size(); ++byte)
        bits[byte] = 1u << kNonAsciiBit;
    return bits;
}();

bool is_combining_mark(char32_t c) {
    return c >= 0x300 && c <= 0x36F;
}

bool in_word(char32_t c) {
    return c < kFirstNonAscii ? is_ascii_alnum(static_cast<char>(c)) : is_alphanumeric(c);
}

bool is_capital(char32_t c) {
    return c < kFirstNonAscii ? is_ascii_upper(static_cast<char>(c)) : is_uppercase(c);
}

bool is_small(char32_t c) {
    return c < kFirstNonAscii ? is_ascii_lower(static_cast<char>(c)) : is_lowercase(c);
}

char32_t take_char(std::string_view& text) {
    if (text.empty()) return kNoChar;
    const char32_t byte = static_cast<unsigned char>(text.front());
    const DecodedChar first = byte < kFirstNonAscii ? DecodedChar{byte, 1, true} : first_char(text);
    text.remove_prefix(first.size);
    return first.code_point;
}

char plain_letter(char32_t c) {
    return c < kPlainLetters.size() ? kPlainLetters[c] : 0;
}

void append_folded(std::string& text, char32_t c) {
    if (c < kFirstNonAscii) return text.push_back(ascii_lower(static_cast<char>(c)));
    if (!plain_letter(c)) {
        if (const std::u32string lower = lower_char(c); lower.size() == 1) c = lower.front();
    }
    if (const char plain = plain_letter(c)) return text.push_back(plain);
    append_utf8(text, c);
}

}  // namespace

void fold_text(std::string_view name, std::string& folded) {
    folded.clear();
    while (!name.empty()) {
        if (const char32_t c = take_char(name); !is_combining_mark(c)) append_folded(folded, c);
    }
}

std::string fold_text(std::string_view name) {
    std::string folded;
    fold_text(name, folded);
    return folded;
}

void find_word_starts(std::string_view name, std::vector<std::uint8_t>& starts) {
    starts.clear();
    std::string one_folded;
    char32_t previous = kNoChar;
    char32_t next = take_char(name);
    for (bool more = true; more;) {
        more = !name.empty();
        const char32_t current = std::exchange(next, take_char(name));
        if (is_combining_mark(current)) continue;
        starts.push_back(is_word_start(previous, current, next));
        previous = current;
        if (current < kFirstNonAscii) continue;
        one_folded.clear();
        append_folded(one_folded, current);
        starts.resize(starts.size() + one_folded.size() - 1);
    }
}

std::uint32_t letter_mask(std::string_view folded) {
    std::uint32_t mask = 0;
    for (const char byte : folded)
        mask |= kLetterBits[static_cast<unsigned char>(byte)];
    return mask;
}

bool is_word_start(char32_t previous, char32_t current, char32_t next) {
    return !in_word(previous) || (is_capital(current) && (!is_capital(previous) || is_small(next)));
}

}  // namespace quillet::launcher
