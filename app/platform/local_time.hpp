#pragma once

#include "base/time.hpp"

namespace quillet {

/// The date and time in the user's time zone. Any thread.
[[nodiscard]] CivilTime local_now();

/// What the user's clock showed at a UTC time; nothing for a time that Windows cannot convert. Any thread.
[[nodiscard]] std::optional<CivilTime> local_from_utc(const CivilTime& utc);

}  // namespace quillet
