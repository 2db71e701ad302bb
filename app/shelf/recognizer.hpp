#pragma once

#include <optional>
#include <vector>

#include "app/shelf/words.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::shelf {

/// The words in reading order, or nothing when Windows can read none of the user's languages.
using OcrOutcome = Result<std::optional<std::vector<Word>>>;

/// Has Windows read a picture file, however long that takes: call it in the blocking pool.
[[nodiscard]] OcrOutcome recognize_words(const Path& path);

}  // namespace quillet::shelf
