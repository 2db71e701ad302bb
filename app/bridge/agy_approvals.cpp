/*
 * Offers commands that report and set the switch for Antigravity approvals, and judges a hook's
 * message under that switch. The switch lives in the shared settings and is read anew for each
 * message, so a change counts from the next one.
 */
#include "app/bridge/agy_approvals.hpp"

namespace quillet::bridge {

void AgyApprovals::register_commands(CommandTable& table) {
    table.on_main("agy_approvals_status", [this] { return agy_status(); });
    table.on_main("agy_approvals_set_enabled", [this](const Args& args) {
        set_enabled(args.flag("enabled"));
        return agy_status();
    });
}

std::optional<AgyAsk> AgyApprovals::decide(const Json& message) const {
    return agy_decide(message, enabled(), files_);
}

void AgyApprovals::set_enabled(bool enabled) {
    settings_.change([&](Settings& live) { live.agy_approvals_enabled = enabled; });
    log_.write_log("Antigravity approvals from the island {}", enabled ? "on" : "off");
}

Json AgyApprovals::agy_status() const {
    return {{"enabled", enabled()}, {"hooksReady", agy_hooks_ready(files_)}};
}

}  // namespace quillet::bridge
