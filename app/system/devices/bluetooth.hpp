// Paired Bluetooth devices. Every call blocks, for five seconds a query at most, and needs a thread in the
// multithreaded apartment.
#pragma once

#include <vector>

#include "app/system/devices/records.hpp"
#include "base/result.hpp"

namespace quillet::system {

/// The classic records followed by the Low Energy ones. Fails when either query does.
[[nodiscard]] Result<std::vector<AepDevice>> paired_records();

/// Asks the device of that Low Energy record itself, in four queries. The byte that it answers is not checked.
[[nodiscard]] Result<std::uint8_t> read_ble_battery(std::string_view id);

}  // namespace quillet::system
