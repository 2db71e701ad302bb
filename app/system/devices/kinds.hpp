// What sort of thing a Bluetooth device is. The numbers are those of Bluetooth's Assigned Numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/system/devices/snapshot.hpp"

namespace quillet::system {

[[nodiscard]] constexpr bool is_audio(DeviceKind kind) {
    return kind == DeviceKind::headphones || kind == DeviceKind::speaker;
}

/// From a classic device's class of device.
[[nodiscard]] DeviceKind kind_from_class(std::uint32_t major, std::uint32_t minor);

/// From a Low Energy device's appearance.
[[nodiscard]] DeviceKind kind_from_appearance(std::uint32_t appearance);

/// A guess, for a device that tells neither.
[[nodiscard]] DeviceKind kind_from_name(std::string_view lower_case_name);

}  // namespace quillet::system
