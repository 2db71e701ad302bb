#pragma once

#include "app/bridge/pipe_instance.hpp"
#include "app/bridge/relay_services.hpp"

namespace quillet::bridge {

/// Serves the one request of a connected client; a request that is no JSON object is dropped silently.
///
/// The client writes one line of JSON. What it gets back, before the pipe closes:
///
///     a permission request    "pending" at most once; then "allow", "always", "deny", {"answers":…} or nothing
///     an Antigravity check    "pending" at most once; then "allow", "deny" or "ask"
///     a Stop that has a note  {"next":…}, which the client confirms with "taken"
///     anything else           nothing
///
/// The page's event is queued before the pipe closes, so the events of one agent keep their order.
[[nodiscard]] Task<> handle_relay_connection(PipeInstance& pipe, const RelayServices& services);

}  // namespace quillet::bridge
