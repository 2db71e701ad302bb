// Properties of device nodes, from the Configuration Manager. No device is asked. Any thread.
#pragma once

#include <vector>

#include "app/system/devices/battery_levels.hpp"

namespace quillet::system {

[[nodiscard]] std::optional<std::string> devnode_container_id(std::string_view instance_id);

/// Every present node that carries a Bluetooth battery level. Looks at all the computer's devices.
[[nodiscard]] std::vector<DevnodeBattery> devnode_batteries();

}  // namespace quillet::system
