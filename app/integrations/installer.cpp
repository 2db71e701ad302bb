/*
 * Turns each integration into a plan of files and editors, and runs it through ConfigFiles as a
 * preview or an apply. Plans are not kept between the two: an apply builds its own from the same
 * arguments, and the fingerprint shows whether the files are still those previewed. The status
 * line needs more care, because the user's own line has to be saved before ours replaces it and
 * kept until a removal has put it back.
 */
#include "app/integrations/installer.hpp"

#include <tuple>

#include "app/integrations/claude_settings.hpp"
#include "app/integrations/config_json.hpp"
#include "app/integrations/hook_command.hpp"
#include "app/integrations/saved_status_line.hpp"
#include "app/platform/files.hpp"
#include "base/text.hpp"

namespace quillet::integrations {
namespace {

// An empty string is a success without backups, as when the only file did not exist before.
Result<std::string> one_a_line(const Result<std::vector<Path>>& backups) {
    if (!backups) return fail(backups.error());
    std::vector<std::string_view> lines;
    for (const Path& backup : *backups)
        lines.push_back(backup.text());
    return join(lines, "\n");
}

/// Also in a file that an editor saved as UTF-16.
bool names_helper(std::string bytes) {
    // In UTF-16 each ASCII character has a zero byte beside it. Without those bytes the helper's
    // name can be found by a plain search.
    std::erase(bytes, '\0');
    return bytes.contains(kHelperName);
}

}  // namespace

Result<ConfigPreview> Installer::preview_claude_hooks(bool install) const {
    return files_.preview_edits(plan_claude_hooks(install));
}

Result<std::string> Installer::apply_claude_hooks(bool install, std::string_view fingerprint) const {
    return one_a_line(files_.apply_edits(plan_claude_hooks(install), fingerprint));
}

Result<ConfigPreview> Installer::preview_status_line(bool install) const {
    return files_.preview_edits(plan_status_line(install, read_previous_statusline(folders_).value));
}

Result<std::string> Installer::apply_status_line(bool install, std::string_view fingerprint) const {
    ASSIGN_OR_RETURN(const Json root, read_claude_settings());
    const SavedStatusLine saved = read_previous_statusline(folders_);
    // Checked before anything is saved or written, so an outdated preview or a refusal leaves the
    // saved line as it was.
    ASSIGN_OR_RETURN(const auto edits, files_.check_edits(plan_status_line(install, saved.value), fingerprint));
    // Only a line that is not ours is saved. Saving ours on a repeated install would replace the
    // user's saved line with our own.
    if (install && root.contains("statusLine") && !has_own_status_line(root)) {
        return write_over_status_line(member(root, "statusLine"), edits);
    }
    Result<std::string> backup = one_a_line(files_.write_edits(edits));
    // The saved line is dropped only after the settings are written. Were it dropped earlier, a
    // failed write would leave nothing for the next removal to put back.
    if (backup && !install) remove_previous_statusline(saved);
    return backup;
}

Result<ConfigPreview> Installer::preview_agent(const Agent& agent, bool install) const {
    return files_.preview_edits(plan_agent(agent, install, folders_, translator_));
}

Result<std::string> Installer::apply_agent(const Agent& agent, bool install, std::string_view fingerprint) const {
    const Plan plan = plan_agent(agent, install, folders_, translator_);
    Result<std::string> backups = one_a_line(files_.apply_edits(plan, fingerprint));
    // This folder is ours alone. It goes only when it is empty, so not while backups lie in it.
    if (backups && !install && agent.kind == AgentKind::hermes)
        std::ignore = remove_folder(*plan.front().path.parent());
    return backups;
}

Result<Json> Installer::read_claude_settings() const {
    ASSIGN_OR_RETURN(const Content content, files_.read_config_file(folders_.claude_settings_path()));
    return parse_config_object(content, kClaudeSettingsName, translator_);
}

Result<Connection> Installer::read_connection(const Agent& agent) const {
    // The first of the agent's files alone decides, even if its plan covers several.
    ASSIGN_OR_RETURN(const Content content, files_.read_config_file(agent_config_paths(agent, folders_).front()));
    const Result<Connection> connection = connection_of(agent, content, folders_, translator_);
    // A file that cannot be judged and does not name the helper counts as not connected, so
    // disconnect_all does not report it as a failure. If the name is in it, the error is passed
    // on.
    if (!connection && !names_helper(*content)) return Connection::none;
    return connection;
}

Plan Installer::plan_claude_hooks(bool install) const {
    return {{folders_.claude_settings_path(), claude_hooks_editor(folders_.hook_exe_path(), install, translator_)}};
}

Plan Installer::plan_status_line(bool install, const std::optional<Json>& previous) const {
    return {{folders_.claude_settings_path(),
             status_line_editor(folders_.hook_exe_path(), install, previous, translator_)}};
}

// Expects edits that have passed check_edits. The user's line is saved first, and a failure there
// ends the call before the settings are touched.
Result<std::string> Installer::write_over_status_line(const Json& users_line,
                                                      const std::vector<CheckedEdit>& edits) const {
    const Result<Content> earlier = save_previous_statusline(users_line, folders_);
    if (!earlier) {
        return fail(translator_.tr("Could not save your current status line next to the relay; nothing was changed."));
    }
    Result<std::string> backup = one_a_line(files_.write_edits(edits));
    // The settings write failed, so the saved line goes back to what it was before this call.
    if (!backup) restore_previous_statusline(*earlier, folders_);
    return backup;
}

}  // namespace quillet::integrations
