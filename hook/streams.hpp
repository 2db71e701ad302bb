// Blocking reads and writes on handles. They pass the C runtime by, so no byte is translated or buffered. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "base/handle.hpp"

namespace quillet::hook {

/// Blocks until there are bytes. Empty at the end of the stream, and after an error.
[[nodiscard]] std::string read_some(HANDLE stream);

/// Everything up to the end of the stream or the first error.
[[nodiscard]] std::string read_to_end(HANDLE stream);

/// All of standard input; empty when it is not valid UTF-8.
[[nodiscard]] std::string read_input_text();

/// Writes the text and a line feed to standard output, and tells whether it could.
bool print_line(std::string_view text);

}  // namespace quillet::hook
