// What sets the agents apart. An agent is known by its id, the value of "--agent"; Claude Code's is empty.
#pragma once

#include <string_view>

namespace quillet::hook {

inline constexpr std::string_view kPermissionRequest = "PermissionRequest";
inline constexpr std::string_view kClaudeDesktop = "claude-desktop";

/// The name that Quillet knows an agent's event by. An unknown name is returned as it is.
[[nodiscard]] std::string_view canonical_event(std::string_view name);

/// Claude Code, in a terminal or in the desktop app.
[[nodiscard]] bool is_claude(std::string_view agent);

/// Whether the agent lets its hook decide a permission request.
[[nodiscard]] bool waits_on_permission(std::string_view agent);

/// Antigravity has no permission request: its hook decides before each tool call. `event` is canonical.
[[nodiscard]] bool is_agy_pre_tool(std::string_view agent, std::string_view event);

/// Whether the agent wants "{}" from a hook that has nothing to say.
[[nodiscard]] bool expects_empty_object(std::string_view agent);

}  // namespace quillet::hook
