#pragma once

#include <cstdint>

namespace quillet {

/// Whole seconds since the user last touched the keyboard or the mouse; 0 when Windows does not say. Any thread.
[[nodiscard]] std::uint32_t idle_seconds();

}  // namespace quillet
