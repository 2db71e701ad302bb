#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "base/path.hpp"

namespace quillet::hook {

struct CommandLimits {
    std::chrono::milliseconds run_time = std::chrono::seconds(10);
    /// How long output may still come once the shell has ended. What it left running may hold the pipe for ever.
    std::chrono::milliseconds output_time{200};
    std::size_t output_bytes = 65'536;
};

/// Runs `shell -c command` without a window, gives it the input, and returns its standard output whatever its exit
/// code. Empty when it cannot start, and when it had to be ended for taking too long. Throws when out of threads.
[[nodiscard]] std::string run_shell_command(const Path& shell, const std::string& command, std::string input,
                                            const CommandLimits& limits = {});

}  // namespace quillet::hook
