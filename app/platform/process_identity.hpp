// What can be learnt of another process with the least of rights. Nothing is cached. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/platform/process_table.hpp"

namespace quillet {

struct ProcessIdentity {
    /// The executable's full path; empty when unknown.
    std::string image;
    /// The application user model id, which only a packaged app has.
    std::optional<std::string> app_id;
    /// When it was created, as a FILETIME; 0 when unknown. Tells it from a later process with the same id.
    std::uint64_t start = 0;
};

/// All unknown for a process that has ended or may not be opened.
[[nodiscard]] ProcessIdentity process_identity(ProcessId id);

}  // namespace quillet
