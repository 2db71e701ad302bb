#pragma once

#include <string>
#include <string_view>

namespace quillet::integrations {

/// A shortest diff of the lines of two texts; empty when they have the same lines. A line ends at a line feed, and a
/// carriage return is part of it. The last line feed of a text ends its last line and starts no other, so the empty
/// text has no lines. Each line of the diff begins with "- ", "+ " or two spaces, and a removal comes before an
/// addition wherever either would do. Three lines are kept around each change, and an ellipsis stands for the rest.
/// Memory grows with the square of the changed lines only.
[[nodiscard]] std::string line_diff(std::string_view before, std::string_view after);

}  // namespace quillet::integrations
