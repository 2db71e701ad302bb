#pragma once

#include <span>
#include <string>

#include "app/core/events.hpp"

namespace quillet::shell {

/// Tells the page what another launch of the program asked for: a shortcut's action, nothing at all for a launch at
/// login, and otherwise the panel.
void on_second_instance(std::span<const std::string> arguments, Events& events);

}  // namespace quillet::shell
