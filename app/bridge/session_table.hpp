// Which process owns the window that an agent session runs in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/process_table.hpp"
#include "base/guarded.hpp"
#include "base/json.hpp"

namespace quillet::bridge {

/// The living ancestors of the hook helper that sent the message, nearest first, up to where Windows' own processes
/// begin. They are those that the message lists or, if it lists none, those of the pipe's client.
[[nodiscard]] std::vector<ProcessId> session_chain(const Json& message, std::optional<ProcessId> client,
                                                   const ProcessTable& processes);

/// The latest 64 sessions. Any thread.
class SessionTable {
public:
    /// Nothing when the session is unknown, or had no window when it was first heard from.
    [[nodiscard]] std::optional<ProcessId> window_process(std::string_view session) const;

    /// Whether the id is fit to be kept and is not yet known: only then is its window worth looking for.
    [[nodiscard]] bool is_new(std::string_view session) const;

    void remember(std::string_view session, std::optional<ProcessId> window_process);
    void forget(std::string_view session);

private:
    struct Entry {
        std::string session;
        std::optional<ProcessId> window_process;
    };

    /// Oldest first.
    Guarded<std::vector<Entry>> entries_;
};

}  // namespace quillet::bridge
