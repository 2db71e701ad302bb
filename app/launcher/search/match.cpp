#include "app/launcher/search/match.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMostQueryChars = 200;

/// For texts as short as names, calling the C library costs more than comparing. The part must fit, and not be empty.
bool holds_at(std::string_view text, std::size_t at, std::string_view part) {
    return text[at] == part.front() && std::ranges::mismatch(part, text.substr(at)).in1 == part.end();
}

}  // namespace

SearchQuery::SearchQuery(std::string_view typed, std::string_view kind) {
    for (const std::string_view piece : split_words(take_chars(typed, kMostQueryChars))) {
        std::string word = fold_text(piece).text;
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
    fold_text(name, folded_);
    const std::string_view folded = folded_.text;
    const std::size_t length = query_.text.size();
    if (length <= folded.size() && holds_at(folded, 0, query_.text)) {
        return folded.size() == length || folded.rfind('.') == length ? Score::exact : Score::prefix;
    }

    Score worst = Score::prefix;
    bool leads = false;
    for (const std::string& word : query_.words) {
        const std::optional<Score> score = grade(name, word);
        if (!score) return std::nullopt;
        worst = std::max(worst, *score);
        leads |= score == Score::prefix;
    }
    return leads && worst == Score::word_starts ? Score::prefix : worst;
}

std::optional<Score> Matcher::grade(std::string_view name, std::string_view word) const {
    const std::string_view folded = folded_.text;
    std::optional<Score> score;
    for (std::size_t at = 0; at + word.size() <= folded.size(); ++at) {
        if (!holds_at(folded, at, word)) continue;
        if (at == 0) return Score::prefix;
        if (starts_word(name, at)) return Score::word_starts;
        score = Score::inside;
    }
    return score;
}

bool Matcher::starts_word(std::string_view name, std::size_t at) const {
    if (!folded_.word_starts.empty()) return folded_.word_starts[at] != 0;
    return is_word_start(name[at - 1], name[at], at + 1 < name.size() ? name[at + 1] : kNoChar);
}

}  // namespace quillet::launcher
