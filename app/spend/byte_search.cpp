#include "app/spend/byte_search.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <bit>

namespace quillet::spend {
namespace {

constexpr std::size_t kBlock = sizeof(__m128i);
constexpr std::size_t kStride = 4 * kBlock;
constexpr std::size_t npos = std::string_view::npos;

__m128i load(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

__m128i equal(__m128i block, char byte) {
    return _mm_cmpeq_epi8(block, _mm_set1_epi8(byte));
}

/// The first of `count` positions that `matches`. `candidates(at)` marks those of sixteen that might.
std::size_t find_first(std::size_t count, auto candidates, auto matches) {
    std::size_t at = 0;
    for (; at + kStride <= count; at += kStride) {
        const __m128i any =
            candidates(at) | candidates(at + kBlock) | candidates(at + 2 * kBlock) | candidates(at + 3 * kBlock);
        if (_mm_movemask_epi8(any) == 0) continue;
        for (std::size_t block = at; block < at + kStride; block += kBlock) {
            for (unsigned marks = _mm_movemask_epi8(candidates(block)); marks != 0; marks &= marks - 1) {
                if (const std::size_t found = block + std::countr_zero(marks); matches(found)) return found;
            }
        }
    }
    for (; at < count; ++at) {
        if (matches(at)) return at;
    }
    return npos;
}

}  // namespace

std::size_t find_line_feed(std::string_view text) {
    return find_first(
        text.size(), [=](std::size_t at) { return equal(load(text.data() + at), '\n'); },
        [=](std::size_t at) { return text[at] == '\n'; });
}

std::size_t find_text(std::string_view text, std::string_view part) {
    if (text.size() < part.size()) return npos;
    const std::size_t late = part.size() - 2;
    const char early_byte = part[1];
    const char late_byte = part[late];
    return find_first(
        text.size() - part.size() + 1,
        [=](std::size_t at) {
            return equal(load(text.data() + at + 1), early_byte) & equal(load(text.data() + at + late), late_byte);
        },
        [=](std::size_t at) { return std::ranges::equal(part, text.substr(at, part.size()), std::equal_to()); });
}

std::size_t find_string_stop(std::string_view text) {
    // Most strings are short, so this goes a block at a time. Taken as signed, bytes beyond ASCII are below a space.
    std::size_t at = 0;
    for (; at + kBlock <= text.size(); at += kBlock) {
        const __m128i block = load(text.data() + at);
        const __m128i stops = equal(block, '"') | equal(block, '\\') | _mm_cmplt_epi8(block, _mm_set1_epi8(' '));
        if (const unsigned marks = _mm_movemask_epi8(stops)) return at + std::countr_zero(marks);
    }
    for (; at < text.size(); ++at) {
        if (text[at] == '"' || text[at] == '\\' || static_cast<signed char>(text[at]) < ' ') return at;
    }
    return npos;
}

}  // namespace quillet::spend
