#include "app/integrations/integrations.hpp"

namespace quillet::integrations {
namespace {

Result<Json> preview_reply(const Result<ConfigPreview>& preview, const char* paths_key) {
    if (!preview) return fail(preview.error());
    return Json{
        {"diff", preview->diff},
        {"backup", preview->backup},
        {paths_key, preview->paths},
        {"fingerprint", preview->fingerprint},
    };
}

}  // namespace

void Integrations::register_commands(CommandTable& table) {
    table.on_main("hooks_status", [this] { return hook_status_reply(); });
    table.on_main("hooks_preview",
                  [this](const Args& args) { return preview_claude(args, &Installer::preview_claude_hooks); });
    table.on_main("hooks_apply", [this](const Args& args) {
        return apply_claude(args, &Installer::apply_claude_hooks, &Settings::hooks_installed);
    });
    table.on_main("status_line_preview",
                  [this](const Args& args) { return preview_claude(args, &Installer::preview_status_line); });
    table.on_main("status_line_apply", [this](const Args& args) {
        return apply_claude(args, &Installer::apply_status_line, &Settings::plan_relay_installed);
    });
    table.on_main("agent_hooks_list", [this] { return list_agent_rows(); });
    table.on_main("agent_hooks_status", [this] { return connection_flags(); });
    table.on_main("agent_hooks_preview", [this](const Args& args) { return preview_agent(args); });
    table.on_main("agent_hooks_apply", [this](const Args& args) { return apply_agent(args); });
}

Result<Json> Integrations::preview_claude(const Args& args, Preview preview) const {
    return preview_reply((installer_.*preview)(args.flag("install")), "settingsPath");
}

Result<std::string> Integrations::apply_claude(const Args& args, Apply apply, bool Settings::*mirror) {
    const bool install = args.flag("install");
    const std::string& fingerprint = args.text("fingerprint");
    Result<std::string> backup = (installer_.*apply)(install, fingerprint);
    if (backup) settings_.change([&](Settings& settings) { settings.*mirror = install; });
    return backup;
}

Result<Json> Integrations::preview_agent(const Args& args) const {
    const std::string& id = args.text("agent");
    const bool install = args.flag("install");
    ASSIGN_OR_RETURN(const Agent agent, parse_agent_id(id, translator_));
    return preview_reply(installer_.preview_agent(agent, install), "path");
}

Result<std::string> Integrations::apply_agent(const Args& args) {
    const std::string& id = args.text("agent");
    const bool install = args.flag("install");
    const std::string& fingerprint = args.text("fingerprint");
    ASSIGN_OR_RETURN(const Agent agent, parse_agent_id(id, translator_));
    Result<std::string> backups = installer_.apply_agent(agent, install, fingerprint);
    if (backups) log_.write_log("agent hooks {} for {}", install ? "installed" : "removed", id);
    return backups;
}

}  // namespace quillet::integrations
