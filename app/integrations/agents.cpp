#include "app/integrations/agents.hpp"

#include <algorithm>

#include "app/integrations/agent_hooks.hpp"
#include "app/integrations/config_json.hpp"
#include "app/integrations/hook_command.hpp"
#include "app/integrations/plugins.hpp"

namespace quillet::integrations {
namespace {

constexpr Agent kAgents[] = {
    {AgentKind::codex, "codex", "Codex", R"(.codex\hooks.json)", true,
     "Codex runs new hooks only once you trust them: start Codex and review them once with /hooks."},
    {AgentKind::copilot, "copilot", "GitHub Copilot CLI", R"(.copilot\hooks\quillet.json)", true,
     "Start a new Copilot CLI session to pick the hooks up."},
    {AgentKind::muse, "muse", "Muse Code", R"(.config\muse\settings.json)", true,
     "Start a new Muse Code session to pick the hooks up."},
    {AgentKind::gemini, "gemini", "Gemini CLI", R"(.gemini\settings.json)", false,
     "Start a new Gemini CLI session to pick the hooks up."},
    {AgentKind::antigravity, "antigravity", "Antigravity", R"(.gemini\config\hooks.json)", false,
     "Start a new Antigravity conversation to pick the hooks up."},
    {AgentKind::cursor, "cursor", "Cursor Agent", R"(.cursor\hooks.json)", false,
     "Restart Cursor to pick the hooks up."},
    {AgentKind::opencode, "opencode", "OpenCode", R"(.config\opencode\plugins\quillet.js)", true,
     "Restart OpenCode to load the plugin."},
    {AgentKind::amp, "amp", "Amp", R"(.config\amp\plugins\quillet.ts)", false, "Restart Amp to load the plugin."},
    {AgentKind::hermes, "hermes", "Hermes Agent", R"(.hermes\plugins\quillet\__init__.py)", false,
     "Turn it on once with `hermes plugins enable quillet`, then start a new Hermes session."},
};

Connection connection_naming(std::string_view text, const Path& helper) {
    return mentions_helper(text, helper) ? Connection::current : Connection::outdated;
}

}  // namespace

std::span<const Agent> all_agents() {
    return kAgents;
}

Result<Agent> parse_agent_id(std::string_view id, const Translator& translator) {
    const auto found = std::ranges::find(kAgents, id, &Agent::id);
    if (found == std::end(kAgents)) return fail(translator.tr(R"(Unknown agent "{id}".)", {{"id", id}}));
    return *found;
}

std::vector<Path> agent_config_paths(const Agent& agent, const Folders& folders) {
    std::vector<Path> paths{folders.home_dir() / agent.file};
    if (agent.kind == AgentKind::hermes) paths.push_back(*paths.front().parent() / "plugin.yaml");
    return paths;
}

Plan plan_agent(const Agent& agent, bool install, const Folders& folders, const Translator& translator) {
    const std::vector<Path> paths = agent_config_paths(agent, folders);
    const Path helper = folders.hook_exe_path();
    if (!takes_plugin(agent.kind)) {
        return {{paths[0], agent_hooks_editor(agent, paths[0], helper, install, translator)}};
    }

    const std::vector<std::string> texts = plugin_texts(agent.kind, helper);
    Plan plan;
    for (std::size_t i = 0; i < paths.size(); ++i)
        plan.push_back({paths[i], plugin_editor(paths[i], install ? Content(texts[i]) : std::nullopt, translator)});
    return plan;
}

Result<Connection> connection_of(const Agent& agent, const Content& content, const Folders& folders,
                                 const Translator& translator) {
    if (!content) return Connection::none;
    const Path file = folders.home_dir() / agent.file;
    if (takes_plugin(agent.kind)) {
        ASSIGN_OR_RETURN(const bool own, is_own_plugin(*content, file, translator));
        return own ? connection_naming(*content, folders.hook_exe_path()) : Connection::none;
    }
    ASSIGN_OR_RETURN(const Json root, parse_config_object(content, file.text(), translator));
    // Written afresh, because the agent may have saved the path with escapes of its own choosing.
    return has_agent_hooks(agent, root) ? connection_naming(write_json(root), folders.hook_exe_path())
                                        : Connection::none;
}

}  // namespace quillet::integrations
