/*
 * Connects or disconnects a Bluetooth audio device through its driver's filters. The endpoints
 * that belong to the device are gathered together with the filter behind each, and each filter
 * gets the request once. An accepted request does not yet mean a changed connection, so the
 * endpoints' states are then polled until they show what was asked or the patience runs out.
 */
#include "app/system/devices/audio_connect.hpp"

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "app/system/core_audio.hpp"
#include "app/system/devices/device_nodes.hpp"
#include "base/wide.hpp"

// It needs the COM headers before it.
#include <devicetopology.h>

namespace quillet::system {
namespace {

/// KSPROPSETID_BtAudio and its KSPROPERTY_ONESHOT requests, which MinGW's headers lack.
constexpr GUID kBluetoothAudio{0x7fa06c40, 0xb8f6, 0x4c7e, {0x85, 0x56, 0xe8, 0xc3, 0x3a, 0x12, 0xe5, 0x4d}};
constexpr ULONG kReconnect = 0;
constexpr ULONG kDisconnect = 1;

constexpr std::chrono::seconds kPatience{12};
constexpr std::chrono::milliseconds kCheckPeriod{200};

struct DeviceAudio {
    std::vector<ComPtr<IMMDevice>> endpoints;
    /// One filter may carry both an output and an input.
    std::set<std::string> filter_paths;
};

// Follows the endpoint's first connector to the filter on its other side, and finds the containers
// of both. An endpoint for which a step up to the filter's path fails has no link, and is skipped
// by `audio_of`.
std::optional<AudioEndpointLink> link_of(const ComPtr<IMMDevice>& endpoint) {
    const auto topology = audio_control<IDeviceTopology>(endpoint);
    CoString id;
    ComPtr<IConnector> connector;
    CoString filter;
    if (!topology || FAILED(endpoint->GetId(id.put())) || FAILED(topology->GetConnector(0, connector.put())) ||
        FAILED(connector->GetDeviceIdConnectedTo(filter.put())) || !id || !filter) {
        return std::nullopt;
    }
    const std::string path = narrow(filter.get());
    return AudioEndpointLink{
        .path = path,
        .endpoint_container = devnode_container_id(R"(SWD\MMDEVAPI\)" + narrow(id.get())),
        .device_container = instance_id_in(path).and_then(devnode_container_id),
    };
}

DeviceAudio audio_of(IMMDeviceEnumerator& enumerator, std::string_view id) {
    ComPtr<IMMDeviceCollection> all;
    UINT count = 0;
    // Endpoints in every state are listed, because those of a headset that is to be connected are
    // not active yet.
    if (FAILED(enumerator.EnumAudioEndpoints(eAll, DEVICE_STATEMASK_ALL, all.put())) || FAILED(all->GetCount(&count)))
        return {};
    DeviceAudio audio;
    for (UINT index = 0; index < count; ++index) {
        ComPtr<IMMDevice> endpoint;
        if (FAILED(all->Item(index, endpoint.put()))) continue;
        if (const auto link = link_of(endpoint); link && endpoint_matches_device(id, *link)) {
            audio.endpoints.push_back(endpoint);
            audio.filter_paths.insert(link->path);
        }
    }
    return audio;
}

bool send_request(IMMDeviceEnumerator& enumerator, const std::string& filter_path, bool on) {
    ComPtr<IMMDevice> filter;
    if (FAILED(enumerator.GetDevice(widen(filter_path).c_str(), filter.put()))) return false;
    const auto control = audio_control<IKsControl>(filter);
    KSPROPERTY request{};
    request.Set = kBluetoothAudio;
    request.Id = on ? kReconnect : kDisconnect;
    // The request is sent as a property read with no buffer: only its success matters.
    request.Flags = KSPROPERTY_TYPE_GET;
    ULONG returned = 0;
    return control && SUCCEEDED(control->KsProperty(&request, sizeof request, nullptr, 0, &returned));
}

// An endpoint whose state cannot be read counts as not active.
bool is_active(const ComPtr<IMMDevice>& endpoint) {
    DWORD state = 0;
    return SUCCEEDED(endpoint->GetState(&state)) && state == DEVICE_STATE_ACTIVE;
}

}  // namespace

bool connect_audio_device(std::string_view id, bool on, const Clock& clock) {
    const auto enumerator = audio_enumerator();
    if (!enumerator) return false;
    const DeviceAudio audio = audio_of(*enumerator, id);
    bool any_accepted = false;
    // Each filter is asked, even after one has accepted; a single acceptance is enough to go on
    // and wait.
    for (const std::string& path : audio.filter_paths)
        any_accepted |= send_request(*enumerator, path, on);
    if (!any_accepted) return false;

    const SteadyTime start = clock.steady();
    // Connecting ends when one endpoint is active, disconnecting only when none is. With an output
    // and an input, either one completes the first, and both must go for the second.
    while (std::ranges::any_of(audio.endpoints, is_active) != on) {
        if (clock.steady() - start > kPatience) return false;
        std::this_thread::sleep_for(kCheckPeriod);
    }
    return true;
}

}  // namespace quillet::system
