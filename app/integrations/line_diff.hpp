#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet::integrations {

/// A shortest diff of two texts that are split at every line feed; empty when they are equal. Each line begins with
/// "- ", "+ " or two spaces, and a removal comes before an addition wherever either would do. Three lines are kept
/// around each change, and an ellipsis stands for the rest. Memory grows with the square of the changed lines only.
/// An absent `before` is a file that is not there yet: it has no lines at all, where the empty text is one empty line.
[[nodiscard]] std::string line_diff(std::optional<std::string_view> before, std::string_view after);

}  // namespace quillet::integrations
