/*
 * Turns raw readings into what the page is sent: the JSON of a snapshot, built from the overloads
 * for its parts, the bars on the page's scale, and a battery or none. It also works out the
 * watcher's rest from the cost of the last snapshot.
 */
#include "app/system/devices/snapshot.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace quillet::system {
namespace {

// Indexed by the value of DeviceKind, so the words must keep the order of its enumerators. A kind
// added there without a word here would read past the end.
constexpr std::string_view kKindWords[] = {"headphones", "speaker", "mouse", "keyboard", "phone",
                                           "gamepad",    "pen",     "watch", "computer", "other"};

constexpr int kMostBars = 4;

constexpr std::uint8_t kOnMains = 1;
constexpr std::uint8_t kChargingFlag = 8;
constexpr std::uint8_t kNoBatteryFlag = 128;
constexpr std::uint32_t kUnknownTime = 0xFFFFFFFF;

constexpr std::chrono::milliseconds kShortestPause = std::chrono::seconds(3);
constexpr int kPausePerWork = 10;

}  // namespace

void to_json(Json& json, const Device& device) {
    json = {{"id", device.id},
            {"name", device.name},
            {"kind", kKindWords[std::to_underlying(device.kind)]},
            {"connected", device.connected},
            {"battery", device.battery},
            {"canConnect", device.can_connect}};
}

void to_json(Json& json, const Bluetooth& bluetooth) {
    json = {{"on", bluetooth.on}, {"devices", bluetooth.devices}};
}

void to_json(Json& json, const Wifi& wifi) {
    json = {{"on", wifi.on}, {"name", wifi.name}, {"bars", wifi.bars}, {"online", wifi.online}};
}

void to_json(Json& json, const Battery& battery) {
    json = {{"percent", battery.percent}, {"charging", battery.charging}, {"minutesLeft", battery.minutes_left}};
}

void to_json(Json& json, const DeviceSnapshot& snapshot) {
    json = {{"bluetooth", snapshot.bluetooth}, {"wifi", snapshot.wifi}, {"battery", snapshot.battery}};
}

int wifi_bars(int windows_bars) {
    return std::min(windows_bars, kMostBars);
}

std::optional<Battery> battery_of(const PowerStatus& status) {
    // Windows gives 255 for a percentage or for flags it does not know; the first is over 100 and
    // the second has the no-battery bit set, so both end here.
    if ((status.flags & kNoBatteryFlag) != 0 || status.percent > 100) return std::nullopt;
    Battery battery{.percent = status.percent, .charging = (status.flags & kChargingFlag) != 0};
    // On mains there is no time left to tell. Otherwise whole minutes are kept: 5399 seconds give
    // 89.
    if (status.line_status != kOnMains && status.seconds_left != kUnknownTime) {
        battery.minutes_left = status.seconds_left / 60;
    }
    return battery;
}

std::chrono::milliseconds watch_pause(std::chrono::steady_clock::duration snapshot_time) {
    // A snapshot of 200 ms would earn a rest of 2 s, which is raised to 3 s; one of 1 s earns 10
    // s.
    return std::max(kShortestPause, std::chrono::ceil<std::chrono::milliseconds>(snapshot_time * kPausePerWork));
}

}  // namespace quillet::system
