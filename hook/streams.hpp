// The helper's standard input and output. They pass the C runtime by, so no byte is translated or buffered. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "base/handle.hpp"

namespace quillet::hook {

/// All of standard input; empty when it is not valid UTF-8.
[[nodiscard]] std::string read_input_text();

/// Writes the text and a line feed to standard output, and tells whether it could.
bool print_line(std::string_view text);

}  // namespace quillet::hook
