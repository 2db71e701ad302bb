#pragma once

#include "app/bridge/agy_approvals.hpp"
#include "app/bridge/next_notes.hpp"
#include "app/bridge/pending.hpp"
#include "app/bridge/relay_limits.hpp"
#include "app/bridge/session_table.hpp"

namespace quillet::bridge {

/// What the relay's connections work with. It must all outlive the server.
struct RelayServices {
    RelayLimits limits;
    Pending& pending;
    SessionTable& sessions;
    NextNotes& notes;
    const AgyApprovals& antigravity;
    Events& events;
    Log& log;
};

}  // namespace quillet::bridge
