/*
 * Searches text with SSE2 in three steps: strides of 64 positions are skipped while nothing in
 * them could match, the blocks of a promising stride are looked at one by one, and each marked
 * position is then compared in full. Fewer than sixteen leftover positions are tried singly.
 * `find_first` and `find_last` do this from either end, and the public functions supply the two
 * tests.
 */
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
    while (at + kBlock <= count) {
        for (; at + kStride <= count; at += kStride) {
            const __m128i any =
                candidates(at) | candidates(at + kBlock) | candidates(at + 2 * kBlock) | candidates(at + 3 * kBlock);
            if (_mm_movemask_epi8(any) != 0) break;
        }
        // The stride that holds a candidate, or the last blocks.
        for (const std::size_t end = std::min(at + kStride, count); at + kBlock <= end; at += kBlock) {
            // Each set bit is a position, lowest first, and `marks & (marks - 1)` drops the
            // lowest. Marks of 10100 in binary try `at + 2` and then `at + 4`.
            for (unsigned marks = _mm_movemask_epi8(candidates(at)); marks != 0; marks &= marks - 1) {
                if (const std::size_t found = at + std::countr_zero(marks); matches(found)) return found;
            }
        }
    }
    // A whole block here would go beyond `count`, and its loads could run past the text.
    for (; at < count; ++at) {
        if (matches(at)) return at;
    }
    return npos;
}

/// The last of `count` positions that `matches`, as `find_first` looks for the first.
std::size_t find_last(std::size_t count, auto candidates, auto matches) {
    // One past the last position still open, so a block covers `end - 16` to `end - 1`.
    std::size_t end = count;
    while (end >= kBlock) {
        for (; end >= kStride; end -= kStride) {
            const __m128i any = candidates(end - kBlock) | candidates(end - 2 * kBlock) | candidates(end - 3 * kBlock) |
                                candidates(end - 4 * kBlock);
            if (_mm_movemask_epi8(any) != 0) break;
        }
        for (const std::size_t start = end - std::min(end, kStride); end >= start + kBlock; end -= kBlock) {
            for (unsigned marks = _mm_movemask_epi8(candidates(end - kBlock)); marks != 0;
                 marks &= ~(0x8000U >> std::countl_zero(marks << 16))) {
                // The shift moves the sixteen marks to the top of the word, so the leading zeros
                // count down from position 15. With bits 5 and 2 set there are 10, which gives 5.
                // The loop then clears `0x8000 >> 10`, which is bit 5, and goes on to 2.
                if (const std::size_t found = end - kBlock + 15 - std::countl_zero(marks << 16); matches(found)) {
                    return found;
                }
            }
        }
    }
    while (end > 0) {
        if (matches(--end)) return end;
    }
    return npos;
}

/// Where `part` stands in `text`, by `find` (`find_first` or `find_last`): a quick test of two of its bytes sixteen
/// places at a time, and then the whole comparison.
std::size_t find_part(std::string_view text, std::string_view part, auto find) {
    // Also keeps the count of positions below from wrapping around.
    if (text.size() < part.size()) return npos;
    // Relies on the three bytes that the header asks for. With exactly three, both tests look at
    // the same middle byte.
    const std::size_t late = part.size() - 2;
    const char early_byte = part[1];
    const char late_byte = part[late];
    // For 100 bytes of text and a part of 10 there are 91 positions. The last possible block
    // starts at 75, and its later load covers bytes 83 to 98, still inside the text.
    return find(
        text.size() - part.size() + 1,
        [=](std::size_t at) {
            return equal(load(text.data() + at + 1), early_byte) & equal(load(text.data() + at + late), late_byte);
        },
        [=](std::size_t at) { return text[at + 1] == early_byte && text.substr(at).starts_with(part); });
}

}  // namespace

// Here a mark is already a match. The second test matters for the leftover positions.
std::size_t find_line_feed(std::string_view text) {
    return find_first(
        text.size(), [=](std::size_t at) { return equal(load(text.data() + at), '\n'); },
        [=](std::size_t at) { return text[at] == '\n'; });
}

// The lambda is needed because a function template cannot be passed by its name alone.
std::size_t find_text(std::string_view text, std::string_view part) {
    return find_part(text, part, [](std::size_t count, auto candidates, auto matches) {
        return find_first(count, candidates, matches);
    });
}

// The position still counts from the start of the text.
std::size_t find_last_text(std::string_view text, std::string_view part) {
    return find_part(text, part, [](std::size_t count, auto candidates, auto matches) {
        return find_last(count, candidates, matches);
    });
}

}  // namespace quillet::spend
