#pragma once

#include "base/time.hpp"

namespace quillet {

/// The date and time in the user's time zone. Any thread.
[[nodiscard]] CivilTime local_now();

}  // namespace quillet
