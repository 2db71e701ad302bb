#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quillet {

using ProcessId = std::uint32_t;

struct ProcessEntry {
    /// The parent may have exited, and its id may since have gone to a stranger.
    ProcessId parent = 0;
    /// The executable's file name, without its folder.
    std::string name;
};

using ProcessTable = std::map<ProcessId, ProcessEntry>;

/// A fresh snapshot of every process; empty when none can be taken. It costs milliseconds, so take one for each
/// operation and walk it in memory. Any thread.
[[nodiscard]] ProcessTable process_table();

/// The file name of one process's executable. Nothing when the process has ended or may not be opened. Any thread.
[[nodiscard]] std::optional<std::string> process_exe_name(ProcessId process);

}  // namespace quillet
