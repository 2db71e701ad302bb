#pragma once

#include "app/core/folders.hpp"
#include "app/core/log.hpp"

namespace quillet::shell {

/// Prepares %USERPROFILE%\.quillet and puts the quillet-hook.exe of `program_folder` where the agents' hook entries
/// point. Every agent will run that file, so it is taken from nowhere else. Failures are logged.
void install_hook_helper(const Path& program_folder, bool packaged, const Folders& folders, Log& log);

}  // namespace quillet::shell
