// Each reader takes one whole line of any bytes. A line that tells no usage, or is not sound, changes nothing. Most
// are turned down by a search for a few bytes, without being parsed.
#pragma once

#include <string_view>

#include "app/spend/usage.hpp"

namespace quillet::spend {

void read_claude_line(Source& source, std::string_view line, ScanContext& context);
void read_codex_line(Source& source, std::string_view line, ScanContext& context);

}  // namespace quillet::spend
