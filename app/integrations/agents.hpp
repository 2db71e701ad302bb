// The agents that can be connected, other than Claude Code.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/core/folders.hpp"
#include "app/core/translations.hpp"
#include "app/integrations/edit.hpp"

namespace quillet::integrations {

enum class AgentKind { gemini, antigravity, cursor, codex, copilot, muse, opencode, amp, hermes };

struct Agent {
    AgentKind kind;
    std::string_view id;
    std::string_view name;
    /// Its hook file or its plugin, under the user's profile.
    std::string_view file;
    /// Whether its permission requests are answered in the island.
    bool approvals;
    /// What the user has to do after connecting it; not translated yet.
    std::string_view note;
};

/// In the order in which they are shown.
[[nodiscard]] std::span<const Agent> all_agents();

[[nodiscard]] Result<Agent> parse_agent_id(std::string_view id, const Translator& translator);

/// Every file that we write for the agent. The first tells whether it is connected.
[[nodiscard]] std::vector<Path> agent_config_paths(const Agent& agent, const Folders& folders);

/// The translator must outlive the plan.
[[nodiscard]] Plan plan_agent(const Agent& agent, bool install, const Folders& folders, const Translator& translator);

enum class Connection { none, current, outdated };

/// What the content of the agent's first file says. Fails when it is not of that file's kind at all.
[[nodiscard]] Result<Connection> connection_of(const Agent& agent, const Content& content, const Folders& folders,
                                               const Translator& translator);

}  // namespace quillet::integrations
