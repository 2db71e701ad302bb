// Which of Antigravity's projects a session's folder belongs to. Nothing here touches the disk. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::bridge {

/// The folder that one of a project's "resources" names by a file URI.
[[nodiscard]] std::optional<std::string> workspace_folders(const Json& resource);

/// The form in which folders are compared: forward slashes, no "." or "..", and a Windows path in lower case.
[[nodiscard]] std::string normal_folder(std::string_view text);

/// Whether the session's folder is the project's or lies below it. A project at a root or a bare drive holds nothing.
[[nodiscard]] bool project_holds(std::string_view project_folder, std::string_view session_folder);

}  // namespace quillet::bridge
