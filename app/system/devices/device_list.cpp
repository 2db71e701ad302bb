/*
 * Turns Bluetooth records into the list of devices that the page shows. Records are first grouped
 * by shared ids, then a headset's two halves are joined by name, and each group yields one device
 * whose fields come from whichever record can supply them. The groups live only for one call; the
 * battery cache is what lasts between calls, and it is pruned before it is asked.
 */
#include "app/system/devices/device_list.hpp"

#include <algorithm>
#include <tuple>

#include "app/system/devices/kinds.hpp"
#include "base/unicode.hpp"

namespace quillet::system {
namespace {

/// The records of one physical device. Never empty.
using Group = std::vector<AepDevice>;

bool is_classic(const AepDevice& record) {
    return !record.le;
}

// The tests for presence are needed because two empty optionals compare equal, which would put all
// records without an address into one group.
bool same_device(const AepDevice& a, const AepDevice& b) {
    return (a.container_id && a.container_id == b.container_id) || (a.address && a.address == b.address);
}

// A record joins the first group in which any record matches it, so two records with nothing in
// common can meet through a third: one shares its container id, the other its address.
std::vector<Group> group_by_ids(std::span<const AepDevice> records) {
    std::vector<Group> groups;
    for (const AepDevice& record : records) {
        const auto own = std::ranges::find_if(groups, [&](const Group& group) {
            return std::ranges::any_of(group, [&](const AepDevice& other) { return same_device(record, other); });
        });
        (own == groups.end() ? groups.emplace_back() : *own).push_back(record);
    }
    return groups;
}

bool are_halves_of_a_headset(const Group& classic, const Group& le) {
    return std::ranges::all_of(classic, is_classic) && std::ranges::any_of(classic, is_audio, &AepDevice::kind) &&
           std::ranges::none_of(le, is_classic);
}

std::string twin_key(const Group& group) {
    return to_lower(clean_device_name(group.front().name));
}

/// Many headsets pair their Low Energy side under another address, and only the name shows that it is theirs. With a
/// third group of that name there is no telling which two belong together.
void merge_name_twins(std::vector<Group>& groups) {
    for (auto group = groups.begin(); group != groups.end(); ++group) {
        const std::string key = twin_key(*group);
        // The count includes the group itself, so 2 means exactly one other group of that name.
        if (key.empty() || std::ranges::count(groups, key, twin_key) != 2) continue;
        // Only later groups are searched. For the second group of a pair that was not merged this
        // finds nothing, and the loop goes on.
        const auto twin = std::ranges::find(group + 1, groups.end(), key, twin_key);
        if (twin == groups.end() || !are_halves_of_a_headset(*group, *twin)) continue;
        group->insert(group->end(), twin->begin(), twin->end());
        // The erased group lies behind the current one, so the loop's iterator stays valid.
        groups.erase(twin);
    }
}

// Tries the container id of every record before any address, so a container id on the last record
// still wins over an address on the first.
std::optional<std::string> id_of(const Group& group) {
    for (const auto field : {&AepDevice::container_id, &AepDevice::address}) {
        for (const AepDevice& record : group) {
            if (record.*field) return record.*field;
        }
    }
    return std::nullopt;
}

std::string name_of(const Group& group) {
    for (const AepDevice& record : group) {
        if (std::string name = clean_device_name(record.name); !name.empty()) return name;
    }
    return {};
}

DeviceKind kind_of(const Group& group, std::string_view name) {
    for (const AepDevice& record : group) {
        if (record.kind != DeviceKind::other) return record.kind;
    }
    return kind_from_name(to_lower(name));
}

// A level from the device nodes costs no radio traffic and therefore comes first. Otherwise the
// cache answers at once with what it has, perhaps nothing, and may start a read for a later call.
std::optional<int> level_of(const Group& group, std::span<const DevnodeBattery> nodes, BleBatteryCache& cache) {
    if (const auto level = pick_devnode_battery(group, nodes)) return level;
    const auto askable =
        std::ranges::find_if(group, [](const AepDevice& record) { return record.le && record.connected; });
    return askable == group.end() ? std::nullopt : cache.ble_battery(askable->id);
}

std::optional<Device> device_from_group(const Group& group, std::span<const DevnodeBattery> nodes,
                                        BleBatteryCache& cache) {
    const std::optional<std::string> id = id_of(group);
    // Without an id the page could not name the device in a command, so the group is dropped.
    if (!id) return std::nullopt;
    Device device{.id = *id, .name = name_of(group)};
    device.kind = kind_of(group, device.name);
    // Must be set before connected, whose test reads it. With headphones whose classic record is
    // unconnected and whose Low Energy record is connected, can_connect is true and connected
    // becomes false.
    device.can_connect = is_audio(device.kind) && std::ranges::any_of(group, is_classic);
    // A headset's Low Energy side may stay connected while no sound can reach it.
    device.connected = std::ranges::any_of(
        group, [&](const AepDevice& record) { return record.connected && !(device.can_connect && record.le); });
    if (device.connected) device.battery = level_of(group, nodes, cache);
    return device;
}

}  // namespace

std::vector<Device> device_list(std::span<const AepDevice> records, std::span<const DevnodeBattery> nodes,
                                BleBatteryCache& cache) {
    cache.prune(records);
    std::vector<Group> groups = group_by_ids(records);
    merge_name_twins(groups);

    std::vector<Device> devices;
    for (const Group& group : groups) {
        if (auto device = device_from_group(group, nodes, cache)) devices.push_back(*std::move(device));
    }
    // False sorts before true, which puts connected devices first. The id settles equal names, so
    // the order does not hang on that of the query, and the watcher sees no change where there is
    // none.
    std::ranges::stable_sort(devices, {}, [](const Device& device) {
        return std::tuple(!device.connected, to_lower(device.name), device.id);
    });
    return devices;
}

}  // namespace quillet::system
