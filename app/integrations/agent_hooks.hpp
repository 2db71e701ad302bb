// Our entries in the JSON files of the agents that take hooks rather than a plugin.
#pragma once

#include "app/integrations/agents.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

/// The translator must outlive the editor.
[[nodiscard]] Editor agent_hooks_editor(const Agent& agent, const Path& file, const Path& helper, bool install,
                                        const Translator& translator);

/// Whether the object of the agent's file holds an entry of ours.
[[nodiscard]] bool has_agent_hooks(const Agent& agent, const Json& root);

}  // namespace quillet::integrations
