#pragma once

#include <map>
#include <set>

#include "app/launcher/servers/server_rules.hpp"

namespace quillet::launcher {

struct Listeners {
    /// On any address, of IPv4 or IPv6.
    std::map<ProcessId, std::set<Port>> ports;
    /// False when a table could not be read: a port that is missing here may then still be held.
    bool complete = true;
};

/// Who listens for TCP connections now. Any thread.
[[nodiscard]] Listeners listening_ports();

}  // namespace quillet::launcher
