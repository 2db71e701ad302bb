// Where the helper was started from. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/handle.hpp"

namespace quillet::hook {

/// The helper's ancestors, nearest first, as far as they can be followed.
[[nodiscard]] std::vector<std::uint32_t> ancestor_pids();

/// Valid UTF-8; empty when it cannot be read.
[[nodiscard]] std::string current_folder();

/// Tells when a process has ended. One that cannot be opened, or none at all, never ends.
class ProcessWatch {
public:
    ProcessWatch() = default;
    explicit ProcessWatch(std::uint32_t process_id) : process_(OpenProcess(SYNCHRONIZE, FALSE, process_id)) {}

    [[nodiscard]] bool has_ended() const { return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

private:
    UniqueHandle process_;
};

}  // namespace quillet::hook
