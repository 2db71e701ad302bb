/*
 * Takes out Claude's status line and hooks, then every agent that is found connected. Each removal
 * is a preview whose fingerprint goes straight into the apply, so a file that changes between the
 * two is refused. A failure is logged and makes the result false, but the remaining removals still
 * run.
 */
#include "app/integrations/disconnect.hpp"

#include "app/integrations/claude_settings.hpp"
#include "app/integrations/installer.hpp"

namespace quillet::integrations {
namespace {

Result<std::string> remove_status_line(const Installer& installer) {
    ASSIGN_OR_RETURN(const ConfigPreview preview, installer.preview_status_line(false));
    return installer.apply_status_line(false, preview.fingerprint);
}

Result<std::string> remove_claude_hooks(const Installer& installer) {
    ASSIGN_OR_RETURN(const ConfigPreview preview, installer.preview_claude_hooks(false));
    return installer.apply_claude_hooks(false, preview.fingerprint);
}

Result<std::string> remove_agent(const Installer& installer, const Agent& agent) {
    ASSIGN_OR_RETURN(const ConfigPreview preview, installer.preview_agent(agent, false));
    return installer.apply_agent(agent, false, preview.fingerprint);
}

}  // namespace

bool disconnect_all(const Folders& folders, const Translator& translator, Log& log) {
    const Installer installer(folders, translator);
    bool complete = true;
    const auto report = [&](std::string_view name, const Result<std::string>& removal) {
        if (removal) return log.write_log("disconnected: {}", name);
        log.write_log("still connected: {}: {}", name, removal.error().text);
        complete = false;
    };

    // This one reading decides about both removals. They change the same file, but the second
    // makes its own preview after the first has written, so its fingerprint fits the new bytes.
    if (const Result<Json> claude = installer.read_claude_settings()) {
        if (has_own_status_line(*claude)) report("limits", remove_status_line(installer));
        if (has_claude_hooks(*claude)) report("claude", remove_claude_hooks(installer));
    } else {
        report("claude", fail(claude.error()));
    }
    for (const Agent& agent : all_agents()) {
        const Result<Connection> connection = installer.read_connection(agent);
        // A connection that cannot be determined counts as a failure, since the agent may still
        // hold our entries.
        if (!connection) {
            report(agent.id, fail(connection.error()));
        } else if (*connection != Connection::none) {
            report(agent.id, remove_agent(installer, agent));
        }
    }
    // The settings must also be readable after the removals, or the result is false.
    return complete && installer.read_claude_settings().has_value();
}

}  // namespace quillet::integrations
