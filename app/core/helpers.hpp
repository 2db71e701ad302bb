#pragma once

#include <cstddef>
#include <functional>

#include "app/core/job.hpp"

namespace quillet {

/// Threads that may lend a hand with a large piece of work. One that starts late, or never, delays nothing.
struct Helpers {
    std::size_t count = 0;
    std::function<void(Job)> post;
};

}  // namespace quillet
