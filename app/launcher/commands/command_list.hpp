// The saved commands as values, and as commands.json holds them. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quillet::launcher {

struct Saved {
    /// The nanoseconds since 1970 at which it was added.
    std::string id;
    std::string command;
    std::string folder;
};

void to_json(Json& json, const Saved& saved);

/// Nothing when any part of the file is amiss.
[[nodiscard]] std::optional<std::vector<Saved>> read_commands(std::string_view bytes);

/// Whether the trimmed text is one line of a length that may be saved.
[[nodiscard]] bool is_command_line(std::string_view command);

}  // namespace quillet::launcher
