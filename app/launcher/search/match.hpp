// How well a name answers what was typed.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::launcher {

struct SearchQuery {
    /// `kind` is "all", "apps", "files" (with images), "images" or "folders"; any other finds nothing.
    SearchQuery(std::string_view typed, std::string_view kind);

    std::vector<std::string> words;  ///< Folded, none empty.
    std::string text;                ///< The words with a space between them.
    std::uint32_t letters = 0;
    std::bitset<256> initials;     ///< The first byte of each word.
    bool has_symbol_word = false;  ///< A word begins with neither an ASCII letter nor a digit, as ".pdf" does.
    bool apps = false;
    bool files = false;
    bool folders = false;
    bool images = false;
};

/// The best comes first.
enum class Score : std::uint32_t {
    exact,        ///< The name is the query, with or without its extension.
    prefix,       ///< The name begins with the query, or with one of its words while the others begin words.
    word_starts,  ///< Every word of the query begins a word of the name.
    inside,
};

/// Scores name after name without allocating. For one thread; the query must have words, and outlive it.
class Matcher {
public:
    explicit Matcher(const SearchQuery& query) : query_(query) {}

    /// Nothing when the name lacks one of the words.
    [[nodiscard]] std::optional<Score> match_score(std::string_view name);
    /// The same for a caller who knows whether the name is ASCII.
    [[nodiscard]] std::optional<Score> match_score(std::string_view name, bool ascii);
    /// Of the name that was scored last.
    [[nodiscard]] std::size_t folded_length() const { return searched().size(); }

private:
    /// An ASCII name is searched where it lies: folding it would cost more than the search.
    [[nodiscard]] std::string_view searched() const { return ascii_ ? name_ : folded_; }
    [[nodiscard]] std::optional<Score> grade(std::string_view word);
    [[nodiscard]] bool starts_word(std::size_t at);

    const SearchQuery& query_;
    std::string_view name_;
    bool ascii_ = true;
    std::string folded_;
    /// Empty until a word is found in a name that is not ASCII.
    std::vector<std::uint8_t> word_starts_;
};

}  // namespace quillet::launcher
