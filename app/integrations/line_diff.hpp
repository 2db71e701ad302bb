#pragma once

#include <string>
#include <string_view>

namespace quillet::integrations {

/// A shortest diff of two texts that are split at every line feed; empty when they are equal. Each line begins with
/// "- ", "+ " or two spaces, and a removal comes before an addition wherever either would do. Three lines are kept
/// around each change, and an ellipsis stands for the rest. Memory grows with the square of the changed lines only.
[[nodiscard]] std::string line_diff(std::string_view before, std::string_view after);

}  // namespace quillet::integrations
