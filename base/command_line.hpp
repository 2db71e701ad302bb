// Windows hands a program one string, and each program takes it apart by itself. These are the rules of the C runtime
// and of cmd.exe. Any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace quillet {

/// The form from which the C runtime reads back exactly this argument. Not safe for cmd.exe.
[[nodiscard]] std::string quote_argument(std::string_view argument);

/// The command line of an executable. Fails for a NUL, and for a quote in the program's path.
[[nodiscard]] Result<std::string> build_command_line(std::string_view program, std::span<const std::string> arguments);

/// The command line that has cmd.exe (at `interpreter`) run a batch file, such that nothing in the file's path or in
/// the arguments is taken for a command or a variable. Also fails for a line break, which cmd.exe cannot pass on.
[[nodiscard]] Result<std::string> build_batch_command_line(std::string_view interpreter, std::string_view script,
                                                           std::span<const std::string> arguments);

/// The program and its arguments, as the C runtime reads them.
[[nodiscard]] std::vector<std::string> split_command_line(std::string_view line);

/// The entries of a list like PATH: ";" separates, except between double quotes, which are dropped. Empty entries stay.
[[nodiscard]] std::vector<std::string> split_search_path(std::string_view list);

}  // namespace quillet
