// Every byte of every transcript passes through these. They look at sixteen bytes at a time, which the C library of
// Windows does not promise. Each gives a position, or `npos`.
#pragma once

#include <cstddef>
#include <string_view>

namespace quillet::spend {

[[nodiscard]] std::size_t find_line_feed(std::string_view text);

/// `part` has at least three bytes. Fastest when its second and its last but one are rare as a pair.
[[nodiscard]] std::size_t find_text(std::string_view text, std::string_view part);

/// The same from the end, for a part that most often lies near it.
[[nodiscard]] std::size_t find_last_text(std::string_view text, std::string_view part);

}  // namespace quillet::spend
