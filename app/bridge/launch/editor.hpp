// Opens folders and files in the user's code editor, or failing that in Explorer. Each tells whether the editor
// started, and opens nothing for a path that is relative or does not exist. Any thread.
#pragma once

#include <string_view>

#include "base/path.hpp"

namespace quillet::bridge {

/// With an empty folder, just starts the editor.
[[nodiscard]] bool open_in_editor(std::string_view folder, const Path& home);

[[nodiscard]] bool open_file_in_editor(const Path& file, const Path& home);

}  // namespace quillet::bridge
