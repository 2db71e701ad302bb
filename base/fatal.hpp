#pragma once

#include <string_view>

#include "base/result.hpp"

namespace quillet {

/// Writes the message to standard error and ends the process at once. Nothing unwinds and no other thread goes on.
[[noreturn]] void fatal(std::string_view message);

/// States an invariant. It is checked in every build, and breaking it ends the process.
inline void ensure(bool holds, std::string_view message) {
    if (!holds) [[unlikely]]
        fatal(message);
}

/// The value of a result that the program cannot do without. Its error is fatal, and is reported after `subject`.
template <class T>
T or_fatal(Result<T> result, std::string_view subject) {
    if (!result) fatal(std::string(subject) + ": " + result.error().text);
    return *std::move(result);
}

}  // namespace quillet
