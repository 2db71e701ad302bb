// The two sources of a Bluetooth device's battery level: what Windows keeps on its device nodes, and else what a Low
// Energy device says when it is asked.
#pragma once

#include <functional>
#include <map>
#include <span>

#include "app/system/devices/records.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"

namespace quillet::system {

/// Drivers and devices say 0 or more than 100 when they do not know.
[[nodiscard]] constexpr bool is_battery_level(int percent) {
    return percent >= 1 && percent <= 100;
}

struct DevnodeBattery {
    std::string instance_id;
    std::optional<std::string> container_id;
    /// As stored, and so perhaps no level at all.
    int percent = 0;
};

/// The level among `nodes` of the device with these records. A Low Energy node wins, and then the lowest level.
[[nodiscard]] std::optional<int> pick_devnode_battery(std::span<const AepDevice> records,
                                                      std::span<const DevnodeBattery> nodes);

/// Asking a device takes seconds and costs it power, so it is done rarely and in the background. Any thread.
class BleBatteryCache {
public:
    /// `start_read` must not wait for the device; its outcome comes back through `store`.
    BleBatteryCache(const Clock& clock, std::function<void(const std::string& id)> start_read)
        : clock_(clock), start_read_(std::move(start_read)) {}

    /// The level last read of that record. Starts a read when there has been none for five minutes.
    [[nodiscard]] std::optional<int> ble_battery(const std::string& id);

    /// Nothing is kept for a record that was pruned meanwhile. A failed read clears the level.
    void store(const std::string& id, std::optional<int> percent);

    /// Forgets all but the connected ones of these records.
    void prune(std::span<const AepDevice> records);

private:
    struct Entry {
        SteadyTime read_at;
        std::optional<int> battery;
    };

    const Clock& clock_;
    const std::function<void(const std::string&)> start_read_;
    Guarded<std::map<std::string, Entry>> entries_;
};

}  // namespace quillet::system
