#pragma once

#include <string_view>

namespace quillet {

/// Writes the message to standard error and ends the process at once. Nothing unwinds and no other thread goes on.
[[noreturn]] void fatal(std::string_view message);

/// States an invariant. It is checked in every build, and breaking it ends the process.
inline void ensure(bool holds, std::string_view message) {
    if (!holds) [[unlikely]]
        fatal(message);
}

}  // namespace quillet
