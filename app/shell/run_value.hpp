// The command that Windows runs at login for a copy that is not packaged.
#pragma once

#include <string>
#include <string_view>

#include "base/path.hpp"

namespace quillet::shell {

/// Quoted, or `C:\Users\Ann Lee\quillet.exe` would run whatever was planted as `C:\Users\Ann.exe`.
[[nodiscard]] std::string run_value_for(const Path& program);

/// The program that a command names, with or without quotes.
[[nodiscard]] Path program_in_run_value(std::string_view command);

}  // namespace quillet::shell
