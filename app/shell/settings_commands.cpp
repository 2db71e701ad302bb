#include "app/shell/settings_commands.hpp"

namespace quillet::shell {

void SettingsCommands::register_commands(CommandTable& table) {
    table.on_main("save_settings",
                  [this](const Args& args) { save_settings(args.record("settings", settings_from_json)); });
    table.on_main("set_system_languages",
                  [this](const Args& args) { translator_.store_system_languages(args.texts("languages")); });
}

void SettingsCommands::save_settings(Settings wanted) {
    Settings before;
    settings_.change_quietly([&](Settings& live) {
        // That switch has a command of its own, and the page's copy of it may be stale.
        wanted.agy_approvals_enabled = live.agy_approvals_enabled;
        before = std::exchange(live, wanted);
    });
    features_.settings_saved(before, wanted);
    translator_.set_ui_language(wanted.language);
    settings_.emit_settings_changed();
}

}  // namespace quillet::shell
