// Decides from Antigravity's own files whether a command is put to the island. The files are read afresh each time and
// never written; one that is missing or makes no sense adds nothing. Blocks on the disk. Any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quillet::bridge {

/// Antigravity's folder in the user's home. Paths are relative to it.
struct AgyFiles {
    /// Empty when the file cannot be read.
    std::function<std::string(std::string_view path)> read;
    /// The names in a folder, in any order.
    std::function<std::vector<std::string>(std::string_view folder)> list;
};

/// The island has to be asked.
struct AgyAsk {
    std::string command;
};

/// Whether the hook is installed and is given long enough for the user to decide.
[[nodiscard]] bool agy_hooks_ready(const AgyFiles& files);

/// For a pre-tool message. Nothing means that Antigravity decides by itself.
[[nodiscard]] std::optional<AgyAsk> agy_decide(const Json& message, bool enabled, const AgyFiles& files);

}  // namespace quillet::bridge
