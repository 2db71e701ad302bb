// Windows error codes as `Error`s. Windows only; any thread.
#pragma once

#include "base/result.hpp"

namespace quillet {

/// The system's message followed by " (os error <code>)", with the kind that the code stands for.
[[nodiscard]] Error win32_error(unsigned long code);

/// The same for GetLastError: `if (!DeleteFileW(name)) return fail(last_error());`.
[[nodiscard]] Error last_error();

/// The system's message alone, in the user's language; `otherwise` when it has none.
[[nodiscard]] std::string system_message(unsigned long code, const std::string& otherwise = "Unknown error");

}  // namespace quillet
