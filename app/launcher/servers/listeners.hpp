#pragma once

#include "app/launcher/servers/server_rules.hpp"

namespace quillet::launcher {

/// Who listens for TCP connections now. Any thread.
[[nodiscard]] Listeners listening_ports();

}  // namespace quillet::launcher
