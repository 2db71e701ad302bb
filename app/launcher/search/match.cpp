/*
 * Turns typed text into folded words and grades names against them. `Matcher` first tries the
 * whole query at the name's beginning, then looks for each word on its own, and the worst word
 * decides, with one exception for a word that leads the name. `find_word` does the searching,
 * eight places at a time where there are enough. A matcher holds the state of one name, which the
 * next `match_score` replaces.
 */
#include "app/launcher/search/match.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "app/launcher/search/fold.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMostQueryChars = 200;

constexpr std::size_t kNowhere = std::string_view::npos;

constexpr std::size_t kPlacesAtOnce = sizeof(std::uint64_t);
constexpr std::uint64_t kEachByte = 0x0101'0101'0101'0101;
constexpr std::uint64_t kCaseBits = kEachByte * 0x20;
constexpr std::uint64_t kLowBits = kEachByte * 0x7F;
// `find_word` counts zero bits from the low end to get a place, so the first byte in memory must
// be the lowest in the integer.
static_assert(std::endian::native == std::endian::little);

/// Ignores the text's ASCII case. The folded part must fit.
bool holds_at(std::string_view text, std::size_t at, std::string_view part) {
    return std::ranges::all_of(part, [&](char wanted) { return ascii_lower(text[at++]) == wanted; });
}

/// Of the eight bytes from `at` on, the top bit of each that is `wanted`, but for the bit that tells case.
std::uint64_t bytes_like(const char* at, char wanted) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    const std::uint64_t differences = (bytes ^ kEachByte * static_cast<unsigned char>(wanted)) & ~kCaseBits;
    // A matching byte is zero in `differences`. Adding 0x7F sets the top bit if any of the low
    // seven is set, and gives at most 0xFE, so nothing carries into the next byte. For `a`, an `A`
    // differs by 0x20, which is masked to 0, and yields 0x80; a `b` differs by 3, gives 0x82 and
    // yields 0. Pairs such as `[` and `{` pass too, so `holds_at` must confirm.
    return ~(((differences & kLowBits) + kLowBits) | differences | kLowBits);
}

/// Ignores the text's ASCII case. Tries eight places at once for the word's first and last byte, which rules out nearly
/// all of them.
std::size_t find_word(std::string_view text, std::string_view word, std::size_t from) {
    if (word.size() > text.size()) return kNowhere;
    const std::size_t places = text.size() - word.size() + 1;
    if (places < kPlacesAtOnce) {
        while (from < places && !holds_at(text, from, word))
            ++from;
        return from < places ? from : kNowhere;
    }
    for (; from < places; from += kPlacesAtOnce) {
        // The last eight overlap those before them, so that nothing is read past the end.
        const std::size_t block = std::min(from, places - kPlacesAtOnce);
        std::uint64_t likely =
            bytes_like(&text[block], word.front()) & bytes_like(&text[block + word.size() - 1], word.back());
        // Shifts out the places before `from`. With 10 places and `from` at 8, the block starts at
        // 2, and a shift of 48 bits leaves places 8 and 9.
        for (likely >>= 8 * (from - block); likely != 0; likely &= likely - 1) {
            const std::size_t at = from + std::countr_zero(likely) / 8;
            if (holds_at(text, at, word)) return at;
        }
    }
    return kNowhere;
}

}  // namespace

SearchQuery::SearchQuery(std::string_view typed, std::string_view kind) {
    for (const std::string_view piece : split_words(take_chars(typed, kMostQueryChars))) {
        std::string word = fold_text(piece);
        if (word.empty()) continue;
        initials.set(static_cast<unsigned char>(word.front()));
        has_symbol_word |= !is_ascii_alnum(word.front());
        words.push_back(std::move(word));
    }
    text = join(words, " ");
    letters = letter_mask(text);

    const bool all = kind == "all";
    apps = all || kind == "apps";
    files = all || kind == "files";
    folders = all || kind == "folders";
    images = files || kind == "images";
}

std::optional<Score> Matcher::match_score(std::string_view name) {
    return match_score(name, is_ascii(name));
}

std::optional<Score> Matcher::match_score(std::string_view name, bool ascii) {
    name_ = name;
    ascii_ = ascii;
    // `starts_word` takes an empty list as not yet worked out, so that of the last name must go.
    word_starts_.clear();
    if (!ascii) fold_text(name, folded_);
    const std::string_view text = searched();
    const std::size_t length = query_.text.size();
    if (length <= text.size() && holds_at(text, 0, query_.text)) {
        // For `report`, `report.pdf` is exact, as its last dot is at 6; `report.final.pdf` has its
        // last dot at 12 and is a prefix.
        return text.size() == length || text.rfind('.') == length ? Score::exact : Score::prefix;
    }

    Score worst = Score::prefix;
    bool leads = false;
    for (const std::string& word : query_.words) {
        const std::optional<Score> score = grade(word);
        if (!score) return std::nullopt;
        worst = std::max(worst, *score);
        leads |= score == Score::prefix;
    }
    // `annual report` on `Report annual` scores as a prefix, because one word leads and the other
    // begins a word. A word found only inside keeps the score at `inside`.
    return leads && worst == Score::word_starts ? Score::prefix : worst;
}

std::optional<Score> Matcher::grade(std::string_view word) {
    std::optional<Score> score;
    // A hit inside a word does not end the search, as a better one may follow: `art` in `smart
    // art` is inside at 2 but begins a word at 6.
    for (std::size_t at = 0; (at = find_word(searched(), word, at)) != kNowhere; ++at) {
        if (at == 0) return Score::prefix;
        if (starts_word(at)) return Score::word_starts;
        score = Score::inside;
    }
    return score;
}

bool Matcher::starts_word(std::size_t at) {
    // Needs `at` above 0, which `grade` ensures by returning first.
    if (ascii_) return is_word_start(name_[at - 1], name_[at], at + 1 < name_.size() ? name_[at + 1] : kNoChar);
    // Done at the first hit past the beginning, then kept for the query's other words. `at` is a
    // place in the folded text, so the list must be indexed by that.
    if (word_starts_.empty()) find_word_starts(name_, word_starts_);
    return word_starts_[at] != 0;
}

}  // namespace quillet::launcher
