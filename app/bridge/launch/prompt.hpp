// How a first prompt gets to a new Claude Code session: through a file and a variable, never through a command line
// that a terminal or PowerShell would parse. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/path.hpp"

namespace quillet::bridge {

/// What the file is to hold: one line that reaches the agent as one argument, and not as an option.
[[nodiscard]] std::string prompt_text(std::string_view prompt);

/// The PowerShell command that reads and deletes the file, if there is one, and starts the agent.
[[nodiscard]] std::string powershell_prompt_command(const std::optional<Path>& prompt_file);

}  // namespace quillet::bridge
