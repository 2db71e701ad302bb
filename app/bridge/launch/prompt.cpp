#include "app/bridge/launch/prompt.hpp"

#include <fmt/format.h>

#include "base/text.hpp"

namespace quillet::bridge {
namespace {

/// An application only, so that neither an alias nor a script that the execution policy forbids is picked.
constexpr std::string_view kRunAgent = "& (Get-Command claude -CommandType Application -TotalCount 1)";

/// PowerShell ends a literal at the typographic apostrophes too.
constexpr std::string_view kApostrophes[] = {"'", "‘", "’", "‚", "‛"};

std::string powershell_literal(std::string text) {
    for (const std::string_view mark : kApostrophes)
        text = replace_all(text, mark, join({mark, mark}, ""));
    return "'" + text + "'";
}

}  // namespace

std::string prompt_text(std::string_view prompt) {
    std::string text(prompt);
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
        if (c == '"') c = '\'';
    }
    // PowerShell quotes an argument only when it holds a blank, and the agent may be a batch file.
    const bool bare_operator = !text.contains(' ') && text.find_first_of("&|<>^") != std::string::npos;
    return text.starts_with('-') || bare_operator ? " " + text : text;
}

std::string powershell_prompt_command(const std::optional<Path>& prompt_file) {
    if (!prompt_file) return std::string(kRunAgent);
    return fmt::format(
        "$env:QUILLET_PROMPT = Get-Content -LiteralPath {0} -Raw -Encoding UTF8; Remove-Item -LiteralPath {0}; "
        "{1} $env:QUILLET_PROMPT",
        powershell_literal(prompt_file->text()), kRunAgent);
}

}  // namespace quillet::bridge
