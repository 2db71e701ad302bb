// Asks the Codex CLI how much of the user's plan is used. Both functions block. Any thread.
#pragma once

#include <chrono>
#include <optional>

#include "base/json.hpp"
#include "base/path.hpp"

namespace quillet::spend {

/// On PATH, or else where one of the package managers puts it.
[[nodiscard]] std::optional<Path> find_codex();

/// Starts the program's app server, asks it, and ends it with all that it started. Every failure gives nothing.
[[nodiscard]] std::optional<Json> ask_codex(const Path& program, std::chrono::milliseconds patience);

}  // namespace quillet::spend
