// What a process can ask about itself and its surroundings. Nothing is cached. Windows only; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

/// Absent when the variable is not set; a variable may be set and empty.
[[nodiscard]] std::optional<std::string> env_var(std::string_view name);

/// The command line taken apart. The first element is the program, as whoever started it named it.
[[nodiscard]] std::vector<std::string> process_arguments();

[[nodiscard]] Result<Path> executable_path();

/// The full path of a program in System32, such as "cmd.exe". The environment has no say in it.
[[nodiscard]] Path system_program(std::string_view name);

/// The account that a process runs as, like "S-1-5-21-…"; absent on any failure. `process` is a handle opened with at
/// least PROCESS_QUERY_LIMITED_INFORMATION.
[[nodiscard]] std::optional<std::string> process_user_sid(void* process);

/// The account that this process runs as.
[[nodiscard]] Result<std::string> current_user_sid();

}  // namespace quillet
