#pragma once

#include "app/core/folders.hpp"
#include "app/core/log.hpp"
#include "app/core/translations.hpp"

namespace quillet::integrations {

/// Takes the program out of every agent's files, as an uninstaller asks with "--disconnect". It goes on after a failure
/// and logs a line for each integration. True when nothing can be left connected. The program's settings stay as they
/// are. Blocks on the disk.
[[nodiscard]] bool disconnect_all(const Folders& folders, const Translator& translator, Log& log);

}  // namespace quillet::integrations
