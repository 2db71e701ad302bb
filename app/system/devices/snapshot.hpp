// The computer's wireless and power state, as the page is told it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace quillet::system {

enum class DeviceKind { headphones, speaker, mouse, keyboard, phone, gamepad, pen, watch, computer, other };

struct Device {
    /// A container id, or else a Bluetooth address; records.hpp gives their forms.
    std::string id;
    std::string name;
    DeviceKind kind = DeviceKind::other;
    bool connected = false;
    /// 1 to 100.
    std::optional<int> battery;
    bool can_connect = false;

    bool operator==(const Device&) const = default;
};

struct Bluetooth {
    bool on = false;
    std::vector<Device> devices;

    bool operator==(const Bluetooth&) const = default;
};

struct Wifi {
    bool on = false;
    std::string name;
    /// 0 to 4.
    int bars = 0;
    bool online = false;

    bool operator==(const Wifi&) const = default;
};

struct Battery {
    int percent = 0;
    bool charging = false;
    std::optional<std::uint32_t> minutes_left;

    bool operator==(const Battery&) const = default;
};

/// A part is absent when the computer has no such thing.
struct DeviceSnapshot {
    std::optional<Bluetooth> bluetooth;
    std::optional<Wifi> wifi;
    std::optional<Battery> battery;

    bool operator==(const DeviceSnapshot&) const = default;
};

void to_json(Json& json, const Device& device);
void to_json(Json& json, const Bluetooth& bluetooth);
void to_json(Json& json, const Wifi& wifi);
void to_json(Json& json, const Battery& battery);
void to_json(Json& json, const DeviceSnapshot& snapshot);

/// Windows counts five bars, the island four.
[[nodiscard]] int wifi_bars(int windows_bars);

/// The fields of SYSTEM_POWER_STATUS.
struct PowerStatus {
    std::uint8_t line_status;
    std::uint8_t flags;
    std::uint8_t percent;
    std::uint32_t seconds_left;
};

[[nodiscard]] std::optional<Battery> battery_of(const PowerStatus& status);

/// How long the watcher rests after a snapshot that took so long: it works a tenth of its time at most.
[[nodiscard]] std::chrono::milliseconds watch_pause(std::chrono::steady_clock::duration snapshot_time);

}  // namespace quillet::system
