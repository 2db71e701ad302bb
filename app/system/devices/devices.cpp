/*
 * Serves the page's commands for Bluetooth devices, radios and battery, and watches them for
 * changes. Both the list command and the watcher build a snapshot from the same queries and share
 * the last one under a lock: it fills in for failed queries and is what the watcher compares with.
 * Battery reads run on threads of their own and put their outcome in the cache, where a later
 * snapshot picks it up.
 */
#include "app/system/devices/devices.hpp"

#include <algorithm>

#include "app/core/detached_thread.hpp"
#include "app/platform/com.hpp"
#include "app/system/devices/audio_connect.hpp"
#include "app/system/devices/bluetooth.hpp"
#include "app/system/devices/device_list.hpp"
#include "app/system/devices/device_nodes.hpp"
#include "app/system/devices/radios.hpp"

namespace quillet::system {
namespace {

// A failed query keeps the previous state, so a passing error does not look like a change. No
// radio gives nothing, and a radio that is off gives a default Wifi.
std::optional<Wifi> read_wifi(const std::optional<Wifi>& previous) {
    const Result<RadioPower> power = radio_power(Radio::wifi);
    if (!power) return previous;
    if (power == RadioPower::no_radio) return std::nullopt;
    return power == RadioPower::on ? connected_wifi() : Wifi{};
}

std::optional<Battery> read_battery() {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) return std::nullopt;
    return battery_of({status.ACLineStatus, status.BatteryFlag, status.BatteryLifePercent, status.BatteryLifeTime});
}

bool radio_set(const Args& args) {
    const std::string& which = args.text("which");
    const bool on = args.flag("on");
    if (which != "wifi" && which != "bluetooth") return false;
    // Must exist before the first Windows Runtime call on this thread and last until the final
    // one, as in the other functions here that open an apartment.
    const Apartment apartment(Apartment::kMultiThreaded);
    return switch_radios(which == "wifi" ? Radio::wifi : Radio::bluetooth, on);
}

bool device_connect(const Args& args, const Clock& clock) {
    const std::string& id = args.text("id");
    const bool on = args.flag("on");
    const Apartment apartment(Apartment::kMultiThreaded);
    return connect_audio_device(id, on, clock);
}

}  // namespace

// The callbacks keep this, so the object must stay where it is. The watcher is the last member and
// is therefore destroyed first, while the cache and the snapshot still exist.
Devices::Devices(const Clock& clock, Events& events, Log& log)
    : clock_(clock),
      events_(events),
      log_(log),
      batteries_(clock, [this](const std::string& id) { start_battery_read(id); }),
      watcher_(log, "devices", [this](const Watch& watch) { devices_watcher(*watch.wakeup); }) {}

// The commands that query or switch something block and run on the pool. The watch command only
// sets a flag on the watcher and runs on the main thread.
void Devices::register_commands(CommandTable& table) {
    table.on_pool("devices_list", [this] { return list(); });
    table.on_pool(
        "radio_set", [](const Args& args) { return radio_set(args); }, Json(false));
    table.on_pool(
        "device_connect", [this](const Args& args) { return device_connect(args, clock_); }, Json(false));
    table.on_main("devices_watch", [this](const Args& args) { watcher_.set(args.flag("on")); });
}

DeviceSnapshot Devices::devices_snapshot() {
    // Works from a copy, so that the lock is not held during queries that may take seconds.
    const DeviceSnapshot previous = last_snapshot_.copy().value_or(DeviceSnapshot{});
    return {read_bluetooth(previous.bluetooth), read_wifi(previous.wifi), read_battery()};
}

// If only the list of records fails, the radio state is still the new one and just the devices are
// carried over. If the radio query fails, everything is.
std::optional<Bluetooth> Devices::read_bluetooth(const std::optional<Bluetooth>& previous) {
    const Result<RadioPower> power = radio_power(Radio::bluetooth);
    if (!power) return previous;
    if (power == RadioPower::no_radio) return std::nullopt;

    Bluetooth bluetooth{.on = power == RadioPower::on};
    if (const auto records = paired_records()) {
        // Looking through all nodes is slow, and device_list gives a level only to connected
        // devices, so with none connected the search is skipped.
        const bool any_connected = std::ranges::any_of(*records, &AepDevice::connected);
        bluetooth.devices =
            device_list(*records, any_connected ? devnode_batteries() : std::vector<DevnodeBattery>(), batteries_);
    } else if (previous) {
        bluetooth.devices = previous->devices;
    }
    return bluetooth;
}

DeviceSnapshot Devices::list() {
    const Apartment apartment(Apartment::kMultiThreaded);
    DeviceSnapshot snapshot;
    log_exceptions(log_, "devices", [&] { snapshot = devices_snapshot(); });
    // The watcher compares with this, and so reports only what differs from the page's last
    // answer.
    last_snapshot_.set(snapshot);
    return snapshot;
}

// The id is captured by value because the thread outlives the caller's string. A failed read is
// stored too, as no level.
void Devices::start_battery_read(const std::string& id) {
    // Without a thread the level stays unknown until the next read is due.
    std::ignore = start_detached(log_, "quillet-battery", [this, id] {
        const Apartment apartment(Apartment::kMultiThreaded);
        const auto level = read_ble_battery(id);
        batteries_.store(id, level ? std::optional<int>(*level) : std::nullopt);
    });
}

void Devices::devices_watcher(Wakeup& wakeup) {
    for (auto pause = watch_pause({}); wakeup.pause(pause);) {
        const SteadyTime start = clock_.steady();
        DeviceSnapshot snapshot = devices_snapshot();
        // The next pause is worked out from the time this snapshot took.
        pause = watch_pause(clock_.steady() - start);

        const auto last = last_snapshot_.lock();
        // Nothing is reported before the first list has run. Comparing and replacing happen under
        // one lock, so a list command cannot store its snapshot in between.
        if (!*last || **last == snapshot) continue;
        *last = std::move(snapshot);
        // The event carries no data; the page fetches the list itself with devices_list.
        events_.emit_to_island("devices-changed", nullptr);
    }
}

}  // namespace quillet::system
