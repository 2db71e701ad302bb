#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::bridge {

/// The words of one simple command: at least one. A word is empty when it came from an empty pair of quotes.
using Words = std::vector<std::string>;

struct ShellSplit {
    std::vector<Words> commands;
    /// There is a "$(" or a backquote outside single quotes, so the words do not tell all that would run.
    bool substitution = false;
};

/// Takes a command line apart as Antigravity's permission rules see it. Parentheses, braces, "#" and redirections are
/// ordinary characters. Nothing when a quote is left open.
[[nodiscard]] std::optional<ShellSplit> split_shell_command(std::string_view text);

}  // namespace quillet::bridge
