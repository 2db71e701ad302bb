// Claude Code runs one command for its status line. The helper takes that place to learn the plan's rate limits, and
// runs the user's former command in turn.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/path.hpp"
#include "hook/options.hpp"

namespace quillet::hook {

using PathExists = std::function<bool(const Path&)>;

/// The line for Quillet, with its line feed; absent when the input has no rate limits.
[[nodiscard]] std::optional<std::string> statusline_message(std::string_view input);

/// Where the former status line is kept: above the helper's folder, as installed, or else beside the helper.
[[nodiscard]] Path previous_statusline_file(const Path& helper, const PathExists& exists);

/// The command in that file, exactly as stored; absent when there is none to run.
[[nodiscard]] std::optional<std::string> previous_command(std::string_view file_text);

/// The bash that the agent would have run the command with. One that the user names is taken, whether it exists or not.
[[nodiscard]] std::optional<Path> find_bash(const Environment& environment, const PathExists& exists);

}  // namespace quillet::hook
