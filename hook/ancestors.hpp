#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quillet::hook {

struct ProcessOrigin {
    std::uint32_t parent_id;
    std::uint64_t created;  ///< In any unit that grows with time.
};

/// Absent for a process that cannot be asked.
using OriginLookup = std::function<std::optional<ProcessOrigin>(std::uint32_t process_id)>;

/// The process's parent, grandparent and so on, at most 16. Quillet looks among them for the agent's window.
[[nodiscard]] std::vector<std::uint32_t> ancestors_of(std::uint32_t process_id, const OriginLookup& origin_of);

}  // namespace quillet::hook
