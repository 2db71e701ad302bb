/*
 * Finds battery levels in two ways: by picking among the percentages that device nodes report, and
 * from a cache of readings made elsewhere. The cache answers at once with what it knows and starts
 * a new reading when that is old; `store` brings the result in later, and `prune` drops devices
 * that are no longer connected.
 */
#include "app/system/devices/battery_levels.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace quillet::system {
namespace {

constexpr std::chrono::seconds kReadingLifetime{300};

// When both sides have a container id, it alone decides, even if the address would match.
bool belongs_to(const DevnodeBattery& node, const AepDevice& record) {
    if (node.container_id && record.container_id) return node.container_id == record.container_id;
    return record.address && contains_ignore_case(node.instance_id, *record.address);
}

// The lower rank wins, and false sorts before true: a BTHLE node at 80 beats another kind at 20,
// while of two BTHLE nodes at 80 and 60 the one at 60 is taken.
std::pair<bool, int> rank(const DevnodeBattery& node) {
    return {!starts_with_ignore_case(node.instance_id, "BTHLE"), node.percent};
}

}  // namespace

std::optional<int> pick_devnode_battery(std::span<const AepDevice> records, std::span<const DevnodeBattery> nodes) {
    const DevnodeBattery* best = nullptr;
    for (const DevnodeBattery& node : nodes) {
        if (!is_battery_level(node.percent)) continue;
        if (std::ranges::none_of(records, [&](const AepDevice& record) { return belongs_to(node, record); })) continue;
        if (!best || rank(node) < rank(*best)) best = &node;
    }
    return best ? std::optional(best->percent) : std::nullopt;
}

std::optional<int> BleBatteryCache::ble_battery(const std::string& id) {
    std::optional<int> known;
    {
        const auto entries = entries_.lock();
        const auto [found, is_new] = entries->try_emplace(id);
        Entry& entry = found->second;
        known = entry.battery;
        if (!is_new && clock_.steady() - entry.read_at < kReadingLifetime) return known;
        // Set before the reading starts, so that calls within the next 300 seconds do not start
        // another, even if this one brings nothing.
        entry.read_at = clock_.steady();
    }
    // Called after the lock is released, since `store` takes the same lock.
    start_read_(id);
    return known;
}

void BleBatteryCache::store(const std::string& id, std::optional<int> percent) {
    const auto entries = entries_.lock();
    const auto found = entries->find(id);
    // A result for a device pruned meanwhile is dropped, and does not bring its entry back.
    if (found != entries->end()) found->second.battery = percent && is_battery_level(*percent) ? percent : std::nullopt;
}

void BleBatteryCache::prune(std::span<const AepDevice> records) {
    std::erase_if(*entries_.lock(), [&](const auto& entry) {
        return std::ranges::none_of(
            records, [&](const AepDevice& record) { return record.connected && record.id == entry.first; });
    });
}

}  // namespace quillet::system
