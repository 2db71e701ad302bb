// Each reader takes one whole line of any bytes. A line that tells no usage, or is not sound, changes nothing. Most
// are turned down by a search for a few bytes, without being parsed.
#pragma once

#include <string_view>

#include "app/spend/line_reader.hpp"
#include "app/spend/usage.hpp"

namespace quillet::spend {

/// What a line must hold to be parsed: both of these...
inline constexpr std::string_view kClaudeTexts[] = {R"("usage":{)", R"("type":"assistant")"};
/// ...or any one of these.
inline constexpr std::string_view kCodexTexts[] = {R"("type":"token_count")", R"("type":"token_usage_record")",
                                                   R"("type":"turn_context")", R"("type":"session_meta")"};
/// Of a long line, whose other text is looked for only when it may tell usage.
inline constexpr Sieve kClaudeSieve{.texts = std::span(kClaudeTexts).first<1>()};
inline constexpr Sieve kCodexSieve{.texts = kCodexTexts};

void read_claude_line(Source& source, std::string_view line, ScanContext& context);
void read_codex_line(Source& source, std::string_view line, ScanContext& context);

}  // namespace quillet::spend
