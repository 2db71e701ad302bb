// What Windows knows of a Bluetooth device in its several places, and the ids that tie those places together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/system/devices/snapshot.hpp"

namespace quillet::system {

/// One association endpoint. A device has a classic one, a Low Energy one, or several of each.
struct AepDevice {
    std::string id;
    std::string name;
    std::optional<std::string> container_id;
    std::optional<std::string> address;
    bool le = false;
    bool connected = false;
    DeviceKind kind = DeviceKind::other;
};

/// Where an audio endpoint leads.
struct AudioEndpointLink {
    /// The device interface of the driver's filter.
    std::string path;
    std::optional<std::string> endpoint_container;
    std::optional<std::string> device_container;
};

/// Laid out as Windows's GUID.
struct Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::array<std::uint8_t, 8> data4;
};

/// A container id in lower case, without braces. Nothing for the null id and for that of the computer itself.
[[nodiscard]] std::optional<std::string> guid_text(const Guid& guid);

/// Twelve upper-case hexadecimal digits, not all zero, whatever stood between them.
[[nodiscard]] std::optional<std::string> parse_bluetooth_address(std::string_view text);

/// Without what tells one record of a device from another, such as "LE-" and " Hands-Free".
[[nodiscard]] std::string clean_device_name(std::string_view name);

/// The instance id of the device node that a device interface path names.
[[nodiscard]] std::optional<std::string> instance_id_in(std::string_view path);

/// Whether the endpoint is one of the Bluetooth device with this `Device::id`.
[[nodiscard]] bool endpoint_matches_device(std::string_view id, const AudioEndpointLink& link);

}  // namespace quillet::system
