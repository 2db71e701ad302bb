/*
 * Works out the scale at which a picture is best recognised, and puts the recognised words
 * together as text. Words are grouped by their line number in the order in which they come, and
 * the gap between neighbouring boxes then decides where a blank goes.
 */
#include "app/shelf/words.hpp"

#include <algorithm>
#include <vector>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

constexpr double kMostEnlargement = 2;
constexpr std::uint32_t kLongestEnlargedSide = 2600;
/// A gap narrower than this share of a line's mean character is no blank.
constexpr float kNarrowGap = 0.57f;

bool letters_meet(std::string_view before, std::string_view after) {
    return !before.empty() && !after.empty() && is_alphanumeric(last_char(before).code_point) &&
           is_alphanumeric(first_char(after).code_point);
}

std::string line_text(const std::vector<const Word*>& words) {
    std::size_t characters = 0;
    float width = 0;
    for (const Word* word : words) {
        characters += count_chars(word->text);
        width += word->w;
    }
    // Words of 10 characters and 100 pixels in total have a mean of 10, so a gap under 5.7 pixels
    // is narrow. The lower bound of 1 prevents a division by zero when no word has characters.
    const float narrow = width / static_cast<float>(std::max<std::size_t>(characters, 1)) * kNarrowGap;

    std::string text;
    const Word* before = nullptr;
    for (const Word* word : words) {
        if (before) {
            // "Hello" and a close "," become "Hello,", but two letters or digits that meet keep
            // their blank however close the boxes are.
            const bool attached = word->x - (before->x + before->w) < narrow && !letters_meet(text, word->text);
            if (!attached) text += ' ';
        }
        text += word->text;
        before = word;
    }
    return text;
}

}  // namespace

void to_json(Json& json, const Word& word) {
    json = {{"text", word.text}, {"line", word.line}, {"x", word.x}, {"y", word.y}, {"w", word.w}, {"h", word.h}};
}

double recognition_scale(std::uint32_t width, std::uint32_t height, std::uint32_t longest_allowed) {
    const std::uint32_t longest = std::max({width, height, 1u});
    // With 4000 allowed, a side of 1000 is doubled, 3000 stays as it is and 8000 is halved.
    return std::min(1.0 * longest_allowed / longest, longest > kLongestEnlargedSide ? 1 : kMostEnlargement);
}

std::string text_of_words(std::span<const Word> words) {
    std::vector<std::vector<const Word*>> lines;
    for (const Word& word : words) {
        if (word.line >= lines.size()) lines.resize(std::size_t{word.line} + 1);
        lines[word.line].push_back(&word);
    }
    std::string text;
    for (const auto& line : lines)
        text.append(line_text(line)).push_back('\n');
    return std::string(trim(text));
}

}  // namespace quillet::shelf
