// The program's surroundings; `env_var`, `process_arguments`, `executable_path` and `system_program` come with this
// header. Nothing is cached. Any thread.
#pragma once

#include <optional>
#include <string_view>

#include "base/path.hpp"
#include "base/this_process.hpp"

namespace quillet {

[[nodiscard]] Path temp_dir();

/// The folder that Windows is installed in, where explorer.exe lies.
[[nodiscard]] Path windows_dir();

/// The first file on PATH that is called `name` plus one of the extensions of PATHEXT; the bare name is never tried.
/// Relative entries of PATH are passed over, as they would make the answer depend on the current folder.
[[nodiscard]] std::optional<Path> find_program(std::string_view name);

/// The first file on PATH with exactly this name.
[[nodiscard]] std::optional<Path> find_on_path(std::string_view file_name);

}  // namespace quillet
