// What we keep in Claude Code's settings.json: the hooks, and the status line that relays the plan's limits.
// `root` is that file's object. A translator must outlive the editor that it is given to.
#pragma once

#include <optional>
#include <string_view>

#include "app/core/translations.hpp"
#include "app/integrations/edit.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

/// The file's name in messages.
inline constexpr std::string_view kClaudeSettingsName = "settings.json";

[[nodiscard]] Editor claude_hooks_editor(const Path& helper, bool install, const Translator& translator);

[[nodiscard]] bool has_claude_hooks(const Json& root);
[[nodiscard]] bool has_claude_hook(const Json& root, std::string_view event);

/// Whether our hooks are those that would be written now. An earlier, shorter wait for a permission is good enough
/// until a phone is paired.
[[nodiscard]] bool claude_hooks_current(const Json& root, const Path& helper, bool phone_paired);

/// A removal puts `previous`, the user's own status line, back in place of ours.
[[nodiscard]] Editor status_line_editor(const Path& helper, bool install, std::optional<Json> previous,
                                        const Translator& translator);

[[nodiscard]] bool has_own_status_line(const Json& root);
[[nodiscard]] bool status_line_current(const Json& root, const Path& helper);

}  // namespace quillet::integrations
