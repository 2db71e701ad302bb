// Looking into another process, and ending it. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/launcher/servers/server_rules.hpp"

namespace quillet::launcher {

struct ProcessDetails {
    std::string working_folder;
    /// Empty when unknown.
    std::string command_line;
    /// Private bytes; 0 when unknown.
    std::uint64_t memory = 0;
};

/// Neither this program nor the system itself.
[[nodiscard]] bool is_other_program(ProcessId id);

/// Nothing for a process whose memory may not be read.
[[nodiscard]] std::optional<ProcessDetails> process_details(ProcessId id);

/// Ends exactly that run of another program, never a later process with its id. Does not wait for it.
[[nodiscard]] bool end_process(const ProcessRun& run);

}  // namespace quillet::launcher
