// The agents that load a plugin instead of reading hooks. The plugins lie in plugins/, where the string "{HOOK}" stands
// for the helper's path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/integrations/agents.hpp"

namespace quillet::integrations {

[[nodiscard]] bool takes_plugin(AgentKind kind);

/// The text of each of the agent's `agent_config_paths`; none for an agent that takes hooks.
[[nodiscard]] std::vector<std::string> plugin_texts(AgentKind kind, const Path& helper);

/// Whether the bytes carry our marker, whatever else the user made of them. Fails when they are not UTF-8.
[[nodiscard]] Result<bool> is_own_plugin(std::string_view bytes, const Path& file, const Translator& translator);

/// Replaces or removes the whole file, unless somebody else wrote it. The translator must outlive the editor.
[[nodiscard]] Editor plugin_editor(const Path& file, Content next, const Translator& translator);

}  // namespace quillet::integrations
