// Blocking transfers on synchronous files and pipes. Windows only; any thread.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace quillet {

/// How much of `wanted` one ReadFile or WriteFile call moves: Windows counts in 32 bits, and network shares refuse very
/// large transfers.
[[nodiscard]] DWORD transfer_size(std::size_t wanted);

/// Blocks until there are bytes. Empty at the end of the stream, and after an error.
[[nodiscard]] std::string read_some(HANDLE handle);

/// Everything up to the end of the stream or the first error.
[[nodiscard]] std::string read_to_end(HANDLE handle);

/// Writes all of the bytes, or fails.
[[nodiscard]] Result<void> write_all(HANDLE handle, std::string_view bytes);

}  // namespace quillet
