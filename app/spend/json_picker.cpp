#include "app/spend/json_picker.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/json_scanner.hpp"
#include "base/text.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kBlock = sizeof(__m128i);

/// Marks the bytes of sixteen that end a run of plain text in a string: a quote, a backslash or a control. Notes
/// whether any byte is beyond ASCII, of these or of the bytes that follow them.
unsigned stop_marks(const char* bytes, bool& beyond_ascii) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    beyond_ascii |= _mm_movemask_epi8(block) != 0;
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(' ' - 1)), block);
    const __m128i stops =
        _mm_cmpeq_epi8(block, _mm_set1_epi8('"')) | _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')) | controls;
    return _mm_movemask_epi8(stops);
}

bool is_stop(char byte) {
    return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < ' ';
}

/// Checks one character that does not begin with ASCII, and passes over it.
bool pass_utf8_char(const unsigned char*& at, const unsigned char* end) {
    const unsigned lead = *at;
    const auto follows = [&](std::size_t count, unsigned lowest, unsigned highest) {
        if (end - at <= static_cast<std::ptrdiff_t>(count) || at[1] < lowest || at[1] > highest) return false;
        for (std::size_t i = 2; i <= count; ++i) {
            if ((at[i] & 0xC0) != 0x80) return false;
        }
        at += count + 1;
        return true;
    };
    // The second byte's range rules out overlong forms, surrogates and numbers beyond the last code point.
    if (lead < 0xC2) return false;
    if (lead < 0xE0) return follows(1, 0x80, 0xBF);
    if (lead < 0xF0) return follows(2, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
    if (lead < 0xF5) return follows(3, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
    return false;
}

/// As `is_valid_utf8`, but quick over text in which the letters beyond ASCII take two bytes, as most do: sixteen bytes
/// of those and of ASCII are checked at once, any others one by one.
bool is_sound_utf8(std::string_view text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (end - at >= static_cast<std::ptrdiff_t>(kBlock)) {
        // `at` begins a character.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const unsigned beyond = _mm_movemask_epi8(block);
        if (beyond == 0) {
            at += kBlock;
            continue;
        }
        // Taken as signed, a lead of two bytes is -62 to -33 and a byte that follows a lead is below -64.
        const unsigned leads =
            _mm_movemask_epi8(_mm_cmpgt_epi8(block, _mm_set1_epi8(-63)) & _mm_cmplt_epi8(block, _mm_set1_epi8(-32)));
        const unsigned following = _mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(-64)));
        if ((leads | following) == beyond && following == ((leads << 1) & 0xFFFF)) {
            // A lead in the last byte is followed in the next sixteen.
            at += leads & 0x8000 ? kBlock - 1 : kBlock;
            continue;
        }
        for (const auto* const block_end = at + kBlock; at < block_end;) {
            if (*at < 0x80) {
                ++at;
            } else if (!pass_utf8_char(at, end)) {
                return false;
            }
        }
    }
    while (at < end) {
        if (*at < 0x80) {
            ++at;
        } else if (!pass_utf8_char(at, end)) {
            return false;
        }
    }
    return true;
}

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
    // Code in a reply has an escape every few bytes, so each sixteen bytes are looked at once for all of their stops.
    // Letters beyond ASCII are checked after the end is found, all in one go.
    const std::string_view rest = rest_;
    bool beyond_ascii = false;
    std::size_t next = 0;  // Where the next sixteen bytes start.
    unsigned marks = 0;    // The stops not yet passed among the sixteen bytes before `next`.
    while (true) {
        for (; marks == 0 && next + kBlock <= rest.size(); next += kBlock) {
            marks = stop_marks(rest.data() + next, beyond_ascii);
        }
        std::size_t stop = next;
        if (marks != 0) {
            stop = next - kBlock + std::countr_zero(marks);
        } else {
            for (; stop < rest.size() && !is_stop(rest[stop]); ++stop) {
                beyond_ascii |= static_cast<unsigned char>(rest[stop]) >= 0x80;
            }
            if (stop == rest.size()) return false;
        }

        if (rest[stop] == '"') {
            if (beyond_ascii && !is_sound_utf8(rest.substr(0, stop))) return false;
            rest_ = rest.substr(stop + 1);
            return true;
        }
        if (rest[stop] != '\\') return false;
        escaped = true;
        const std::size_t size = escape_size(rest.substr(stop));
        if (size == 0) return false;

        const std::size_t after = stop + size;
        if (marks != 0 && after < next) {
            marks &= ~0U << (after - (next - kBlock));
        } else {
            marks = 0;
            next = after;
        }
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
