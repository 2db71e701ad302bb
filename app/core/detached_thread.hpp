#pragma once

#include <functional>
#include <string>

#include "app/core/log.hpp"
#include "base/result.hpp"

namespace quillet {

/// Runs `body` on a thread that nobody waits for, and of which nothing is left once it returns: for work that may be
/// stuck in a driver or on the network when it is no longer wanted. What it touches must outlive it. Debuggers show the
/// thread's name, and what it throws is logged under that name.
[[nodiscard]] Result<void> start_detached(Log& log, std::string name, std::function<void()> body);

}  // namespace quillet
