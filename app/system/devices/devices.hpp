#pragma once

#include "app/core/events.hpp"
#include "app/core/feature.hpp"
#include "app/system/devices/battery_levels.hpp"
#include "app/system/watcher.hpp"

namespace quillet::system {

/// Bluetooth devices, the radios and the battery: lists them, switches them and, while the page asks for it, watches
/// them. Nobody waits for its battery readers, so once one has run it must last as long as the process.
class Devices final : public Feature {
public:
    Devices(const Clock& clock, Events& events, Log& log);

    void register_commands(CommandTable& table) override;

private:
    /// Takes seconds when Windows is slow, and needs a thread in the multithreaded apartment. A part whose query fails
    /// is taken over from the last snapshot.
    [[nodiscard]] DeviceSnapshot devices_snapshot();
    [[nodiscard]] std::optional<Bluetooth> read_bluetooth(const std::optional<Bluetooth>& previous);
    [[nodiscard]] DeviceSnapshot list();

    void start_battery_read(const std::string& id);

    void devices_watcher(Wakeup& wakeup);

    const Clock& clock_;
    Events& events_;
    Log& log_;
    BleBatteryCache batteries_;
    /// What the page knows, or has been told to ask for. Empty until it first asks.
    Guarded<std::optional<DeviceSnapshot>> last_snapshot_;
    Watcher watcher_;
};

}  // namespace quillet::system
