#include "app/shell/boot.hpp"

#include "app/platform/package.hpp"

namespace quillet::shell {

void Boot::register_commands(CommandTable& table) {
    table.on_main("boot", [this] { return boot_info(); });
}

Json Boot::boot_info() const {
    return {
        {"settings", settings_.get()},
        {"version", build_.version},
        {"hookPath", folders_.hook_exe_path().text()},
        {"cursorPoll", true},
        {"topPanel", 0},
        {"updates", is_installed_copy()},
    };
}

}  // namespace quillet::shell
