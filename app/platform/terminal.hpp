// Opening a terminal in a folder. Start what these describe with `spawn_child`: Windows Terminal with
// `Console::hidden`, as it opens a window of its own, and a shell with `Console::visible`. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/process.hpp"
#include "base/path.hpp"

namespace quillet {

/// Whether the text is the absolute path of an existing folder, and so cannot be taken for an option either.
[[nodiscard]] bool is_folder(std::string_view path);

/// Whether a shell can start in the folder. cmd.exe takes no share and no "\\?\" path for its current folder: it would
/// start in the Windows folder instead, and run there what was meant for this one.
[[nodiscard]] bool is_shell_folder(std::string_view path);

[[nodiscard]] std::optional<Path> find_windows_terminal();

/// Has Windows Terminal run `command`, a program and its arguments, in the folder. No ";" in either starts another
/// command of the terminal's.
[[nodiscard]] ChildSpec in_windows_terminal(const Path& terminal, std::string_view folder,
                                            const std::vector<std::string>& command);

/// Has cmd.exe run the command as it was typed and stay open, in Windows Terminal if that is given.
[[nodiscard]] ChildSpec terminal_command_line(const std::optional<Path>& terminal, std::string_view folder,
                                              std::string_view command);

}  // namespace quillet
