// The half of `Integrations` that tells what is connected. None of it fails: what cannot be read is not connected.
#include <algorithm>

#include "app/integrations/claude_settings.hpp"
#include "app/integrations/integrations.hpp"
#include "app/platform/files.hpp"
#include "base/text.hpp"

namespace quillet::integrations {

HookStatus Integrations::read_hook_status() const {
    const Json root = claude_settings();
    const Path helper = folders_.hook_exe_path();
    HookStatus status{.installed = has_claude_hooks(root), .plan_relay_installed = has_own_status_line(root)};
    status.outdated = status.installed && !claude_hooks_current(root, helper, neighbours_.phone_paired());
    status.plan_relay_outdated = status.plan_relay_installed && !status_line_current(root, helper);
    return status;
}

bool Integrations::any_agent_outdated() const {
    return std::ranges::any_of(all_agents(),
                               [&](const Agent& agent) { return connection(agent) == Connection::outdated; });
}

Json Integrations::claude_settings() const {
    return installer_.read_claude_settings().value_or(Json::object());
}

Connection Integrations::connection(const Agent& agent) const {
    return installer_.read_connection(agent).value_or(Connection::none);
}

Json Integrations::hook_status_reply() const {
    const HookStatus status = read_hook_status();
    return {
        {"installed", status.installed},
        {"planRelayInstalled", status.plan_relay_installed},
        {"settingsPath", folders_.claude_settings_path().text()},
        {"hookPath", folders_.hook_exe_path().text()},
        {"hookReady", exists(folders_.hook_exe_path())},
        {"relayError", neighbours_.relay_error()},
        {"outdated", status.outdated},
        {"planRelayOutdated", status.plan_relay_outdated},
    };
}

Json Integrations::list_agent_rows() const {
    const bool hook_ready = exists(folders_.hook_exe_path());
    Json rows = Json::array();
    for (const Agent& agent : all_agents()) {
        std::vector<std::string> paths;
        for (const Path& path : agent_config_paths(agent, folders_))
            paths.push_back(path.text());
        const Connection state = connection(agent);
        rows.push_back({
            {"id", agent.id},
            {"name", agent.name},
            {"installed", state != Connection::none},
            {"outdated", state == Connection::outdated},
            {"path", join(paths, "\n")},
            {"hookReady", hook_ready},
            {"approvals", agent.approvals},
            {"note", translator_.tr(agent.note)},
        });
    }
    return rows;
}

Json Integrations::connection_flags() const {
    const bool claude = has_claude_hook(claude_settings(), "SessionStart");
    Json flags{{"integration_claude", claude}};
    for (const Agent& agent : all_agents()) {
        const bool through_claude = claude && agent.kind == AgentKind::cursor;
        flags[join({"agent_", agent.id}, "")] = through_claude || connection(agent) != Connection::none;
    }
    return flags;
}

}  // namespace quillet::integrations
