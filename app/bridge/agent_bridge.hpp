#pragma once

#include "app/bridge/relay_server.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"

namespace quillet::bridge {

/// The program's side of the agents' hooks: their events go to the page, their requests wait for the user's decision,
/// and a session that stops is handed the next note. Other features reach it through the accessors, on any thread.
class AgentBridge : public Feature {
public:
    AgentBridge(const Folders& folders, SharedSettings& settings, TaskRuntime& runtime, Events& events, Log& log,
                std::string pipe_name = relay_pipe_name(), const RelayLimits& limits = {});

    void register_commands(CommandTable& table) override;
    void start(const Settings&) override { server_.start(); }

    /// For the phone link: `hold_for_phone`.
    [[nodiscard]] Pending& pending() { return pending_; }
    /// For the paste: `window_process`.
    [[nodiscard]] const SessionTable& sessions() const { return sessions_; }
    /// For giving a note by hand: `take_note`, `put_back` and `emit_next_changed`.
    [[nodiscard]] NextNotes& notes() { return notes_; }
    /// Why no hook can reach the program; nothing while the pipe listens.
    [[nodiscard]] std::optional<std::string> relay_error() const { return server_.relay_error(); }

private:
    Pending pending_;
    SessionTable sessions_;
    NextNotes notes_;
    AgyApprovals antigravity_;
    /// Last, as its tasks use the others.
    RelayServer server_;
};

}  // namespace quillet::bridge
