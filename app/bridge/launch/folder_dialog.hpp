#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillet::bridge {

/// Shows the system's folder picker, at `start` if that is a folder, and blocks until it is closed. Nothing when the
/// user cancels or anything fails. For a thread of the blocking pool.
[[nodiscard]] std::optional<std::string> folder_dialog(HWND owner, std::string_view title, std::string_view start);

}  // namespace quillet::bridge
