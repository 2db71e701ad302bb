/*
 * Turns the arguments of another launch into at most one event for the page.
 */
#include "app/shell/second_launch.hpp"

#include <algorithm>

#include "app/core/settings.hpp"

namespace quillet::shell {

void on_second_instance(std::span<const std::string> arguments, Events& events) {
    const auto option = std::ranges::find(arguments, "--shortcut");
    // The distance is 0 without the option and 1 when nothing follows it, so option[1] exists
    // where it is read.
    if (arguments.end() - option > 1 && std::ranges::count(kShortcutActions, option[1]) > 0) {
        events.emit_to_island("shortcut", option[1]);
    } else if (std::ranges::count(arguments, "--autostart") == 0) {
        events.emit_to_island("tray", "open");
    }
}

}  // namespace quillet::shell
