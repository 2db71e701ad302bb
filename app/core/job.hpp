#pragma once

#include <functional>

namespace quillet {

/// Work that is handed to another thread and run once.
using Job = std::move_only_function<void()>;

}  // namespace quillet
