/*
 * Reads battery levels and container ids from the Windows device tree. The ids of all present
 * nodes come as one string, which is cut into pieces, and each piece is looked up for a battery
 * level. Failures are not reported: a node or property that cannot be read counts as absent.
 */
#include "app/system/devices/device_nodes.hpp"

#include <windows.h>

#include <cfgmgr32.h>

#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet::system {
namespace {

constexpr DEVPROPKEY kContainerIdKey{{0x8c7ed206, 0x3f8a, 0x4827, {0xb3, 0xab, 0xae, 0x9e, 0x1f, 0xae, 0xfc, 0x6c}}, 2};
constexpr DEVPROPKEY kBatteryLevelKey{{0x104ea319, 0x6ee2, 0x4701, {0xbd, 0x47, 0x8d, 0xdb, 0xf4, 0x25, 0xbb, 0xe5}},
                                      2};

/// Only a property of exactly that size.
template <class Value>
std::optional<Value> node_property(std::string_view instance_id, const DEVPROPKEY& key) {
    DEVINST node = 0;
    // The phantom flag also finds nodes of devices that are not present at the moment.
    if (CM_Locate_DevNodeW(&node, widen(instance_id).data(), CM_LOCATE_DEVNODE_PHANTOM) != CR_SUCCESS)
        return std::nullopt;
    Value value{};
    DEVPROPTYPE type = 0;
    // Goes in as the room in value and comes back as the size of the property. A larger property
    // fails the call; a smaller one succeeds and is caught by the comparison below.
    ULONG size = sizeof value;
    const CONFIGRET status = CM_Get_DevNode_PropertyW(node, &key, &type, reinterpret_cast<BYTE*>(&value), &size, 0);
    return status == CR_SUCCESS && size == sizeof value ? std::optional(value) : std::nullopt;
}

/// Each is followed by a NUL.
std::string present_instance_ids() {
    // The length counts wide characters, not bytes, and includes the closing NULs. If either call
    // fails, the result is empty and devnode_batteries finds nothing.
    ULONG length = 0;
    if (CM_Get_Device_ID_List_SizeW(&length, nullptr, CM_GETIDLIST_FILTER_PRESENT) != CR_SUCCESS) return {};
    std::wstring ids(length, L'\0');
    if (CM_Get_Device_ID_ListW(nullptr, ids.data(), length, CM_GETIDLIST_FILTER_PRESENT) != CR_SUCCESS) return {};
    return narrow(ids);
}

}  // namespace

std::optional<std::string> devnode_container_id(std::string_view instance_id) {
    return node_property<Guid>(instance_id, kContainerIdKey).and_then(guid_text);
}

std::vector<DevnodeBattery> devnode_batteries() {
    std::vector<DevnodeBattery> found;
    // The pieces from split are views into this string, so it has to outlive the loop.
    const std::string ids = present_instance_ids();
    for (const std::string_view id : split(ids, '\0')) {
        // The list ends with an additional NUL, which leaves empty pieces.
        if (id.empty()) continue;
        // Few nodes have a level, so the container id is looked up only after one was found.
        if (const auto percent = node_property<BYTE>(id, kBatteryLevelKey)) {
            found.push_back({std::string(id), devnode_container_id(id), *percent});
        }
    }
    return found;
}

}  // namespace quillet::system
