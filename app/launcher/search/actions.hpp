// What can be done with a result. Each call blocks on the shell: call them in the blocking pool.
#pragma once

#include <optional>
#include <string>

#include "app/launcher/search/results.hpp"

namespace quillet::launcher {

/// Starts an app, or opens a file or folder as a double click would.
[[nodiscard]] bool open_result(const ResultTarget& target);

/// Selects the file or folder in Explorer; for an app, the program that its shortcut starts.
[[nodiscard]] bool show_result(const ResultTarget& target);

/// A PNG data URL.
[[nodiscard]] std::optional<std::string> result_icon(const ResultTarget& target, IconCache& cache);

}  // namespace quillet::launcher
