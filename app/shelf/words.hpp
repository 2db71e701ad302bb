// The words that were recognised in a picture, and the text that they make.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/json.hpp"

namespace quillet::shelf {

struct Word {
    std::string text;
    /// From 0. Lines without words count too.
    std::uint32_t line = 0;
    /// The box, in pixels of the upright picture at its full size.
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

void to_json(Json& json, const Word& word);

/// The factor at which a picture is recognised best: small print is enlarged, and no side exceeds `longest_allowed`.
[[nodiscard]] double recognition_scale(std::uint32_t width, std::uint32_t height, std::uint32_t longest_allowed);

/// The lines, trimmed as a whole. Punctuation that the recogniser took for a word of its own is joined on again.
[[nodiscard]] std::string text_of_words(std::span<const Word> words);

}  // namespace quillet::shelf
