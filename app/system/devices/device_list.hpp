#pragma once

#include <span>
#include <vector>

#include "app/system/devices/battery_levels.hpp"

namespace quillet::system {

/// One `Device` for each physical device among the records: the connected ones first, then by name. The classic
/// records come before the Low Energy ones. May start reads through `cache`.
[[nodiscard]] std::vector<Device> device_list(std::span<const AepDevice> records, std::span<const DevnodeBattery> nodes,
                                              BleBatteryCache& cache);

}  // namespace quillet::system
