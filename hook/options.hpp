// What the helper is told by its command line and its environment.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillet::hook {

/// Looks up an environment variable; absent when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

/// Empty when the variable is not set or is not valid Unicode.
[[nodiscard]] std::string variable_text(const Environment& environment, std::string_view name);

struct HookArgs {
    std::string agent;  ///< Empty for Claude Code.
    std::string event;  ///< Counts only when the input names no event.

    bool operator==(const HookArgs&) const = default;
};

/// Both take the arguments after the program's path. "--statusline" wins wherever it stands.
[[nodiscard]] bool wants_statusline(std::span<const std::string> arguments);
[[nodiscard]] HookArgs parse_hook_args(std::span<const std::string> arguments);

/// Whether the agent, as it names itself in AI_AGENT, takes added context in its answer to a Stop event.
[[nodiscard]] bool has_new_stop_form(std::string_view ai_agent);

}  // namespace quillet::hook
