// Brings the window that an agent runs in to the front. Any thread.
#pragma once

#include <string_view>

#include "app/platform/process_table.hpp"

namespace quillet::bridge {

/// Raises the process's first window whose title names the session's folder, or else just its first.
[[nodiscard]] bool bring_session_forward(ProcessId process, std::string_view folder);

[[nodiscard]] bool is_in_front(ProcessId process);

/// Raises the Claude desktop app, or starts it.
[[nodiscard]] bool open_session_app();

}  // namespace quillet::bridge
