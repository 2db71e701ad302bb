/*
 * Answers the "boot" command with one JSON object, built anew on the main thread for each call
 * from the settings, the integrations and the monitor that the settings lead to.
 */
#include "app/shell/boot.hpp"

#include "app/platform/package.hpp"
#include "app/shell/island/desktop.hpp"

namespace quillet::shell {

void Boot::register_commands(CommandTable& table) {
    table.on_main("boot", [this] { return boot_info(); });
}

Json Boot::boot_info() const {
    const IntegrationState integrations = read_integrations_();
    // This is a copy, so the two flags below reach the page without altering the shared settings.
    Settings settings = settings_.get();
    settings.hooks_installed = integrations.hooks_installed;
    settings.plan_relay_installed = integrations.plan_relay_installed;
    const std::optional<Monitor> monitor = target_monitor(settings.screen);
    return {
        {"settings", settings},
        {"screen", screen_info(monitor)},
        {"version", build_.version},
        {"hookPath", folders_.hook_exe_path().text()},
        {"cursorPoll", true},
        {"outdated", integrations.outdated},
        {"topPanel", 0},
        {"updates", is_installed_copy()},
        {"anchor", {{"at", island_anchor(island_view(settings), monitor)}}},
    };
}

}  // namespace quillet::shell
