/*
 * Reads and changes the volume of the default output device and of the programs playing through
 * it. Nothing is kept between calls: each looks up the device and lists its audio sessions again,
 * so a change of default device is followed by the next call. Reading passes the sessions to
 * mixer_apps to form the list of programs. Setting finds them again by mixer_key, so no session
 * object has to outlive a call.
 */
#include "app/system/media/mixer.hpp"

#include "app/platform/process_table.hpp"
#include "app/platform/shell_objects.hpp"
#include "app/system/core_audio.hpp"

// They need the COM headers before them.
#include <audiopolicy.h>
#include <endpointvolume.h>

namespace quillet::system {
namespace {

/// PKEY_Device_FriendlyName.
constexpr PROPERTYKEY kDeviceName{{0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};

struct AudioSession {
    /// None for the system sounds.
    std::optional<std::string> program;
    // Never null in a session that open_session returns, so its users call it unchecked.
    ComPtr<ISimpleAudioVolume> volume;
    bool active = false;
};

ComPtr<IMMDevice> default_output_device() {
    const ComPtr<IMMDeviceEnumerator> enumerator = audio_enumerator();
    ComPtr<IMMDevice> device;
    // Fails also when the computer has no output device, which callers see as null.
    if (!enumerator || FAILED(enumerator->GetDefaultAudioEndpoint(eRender, eMultimedia, device.put()))) return nullptr;
    return device;
}

/// Nothing for a session that has expired, or whose program cannot be named.
std::optional<AudioSession> open_session(const ComPtr<IAudioSessionControl2>& control) {
    AudioSessionState state{};
    if (!control || FAILED(control->GetState(&state)) || state == AudioSessionStateExpired) return std::nullopt;
    AudioSession session{.volume = control.as<ISimpleAudioVolume>(), .active = state == AudioSessionStateActive};
    if (!session.volume) return std::nullopt;
    // Compared with S_OK itself, because the answer for other sessions is S_FALSE, which SUCCEEDED
    // would accept too. The system sounds leave here without a program.
    if (control->IsSystemSoundsSession() == S_OK) return session;

    DWORD process = 0;
    if (SUCCEEDED(control->GetProcessId(&process))) session.program = process_exe_name(process);
    if (!session.program) return std::nullopt;
    return session;
}

std::vector<AudioSession> audio_sessions(const ComPtr<IMMDevice>& device) {
    const auto manager = audio_control<IAudioSessionManager2>(device);
    ComPtr<IAudioSessionEnumerator> list;
    int count = 0;
    // A device whose sessions cannot be listed counts as one without any.
    if (!manager || FAILED(manager->GetSessionEnumerator(list.put())) || FAILED(list->GetCount(&count))) return {};

    std::vector<AudioSession> sessions;
    for (int index = 0; index < count; ++index) {
        ComPtr<IAudioSessionControl> control;
        // One session that cannot be had does not cost the others their place.
        if (FAILED(list->GetSession(index, control.put()))) continue;
        if (auto session = open_session(control.as<IAudioSessionControl2>())) sessions.push_back(*std::move(session));
    }
    return sessions;
}

template <class Control>
bool is_muted(Control& control) {
    BOOL muted = FALSE;
    // A control that cannot be read counts as not muted.
    return SUCCEEDED(control.GetMute(&muted)) && muted;
}

std::vector<SessionLevel> session_levels(const ComPtr<IMMDevice>& device) {
    std::vector<SessionLevel> levels;
    for (const auto& [program, volume, active] : audio_sessions(device)) {
        float scalar = 0;
        // The session stays in the list at level 0, since its program and state are still known.
        if (FAILED(volume->GetMasterVolume(&scalar))) scalar = 0;
        levels.push_back({program, scalar, is_muted(*volume), active});
    }
    return levels;
}

std::string device_name(IMMDevice& device) {
    ComPtr<IPropertyStore> properties;
    if (FAILED(device.OpenPropertyStore(STGM_READ, properties.put()))) return {};
    return property_text(properties, kDeviceName).value_or("");
}

}  // namespace

std::optional<Volume> read_volume() {
    const ComPtr<IMMDevice> device = default_output_device();
    const auto master = audio_control<IAudioEndpointVolume>(device);
    float scalar = 0;
    // Without the master level there is no volume to report at all, whereas a missing name or an
    // empty session list still gives one.
    if (!master || FAILED(master->GetMasterVolumeLevelScalar(&scalar))) return std::nullopt;
    return Volume{
        .device = device_name(*device),
        .level = percent_of(scalar),
        .muted = is_muted(*master),
        .apps = mixer_apps(session_levels(device)),
    };
}

bool set_device_volume(const VolumeChange& change) {
    const auto master = audio_control<IAudioEndpointVolume>(default_output_device());
    if (!master) return false;
    // The level goes first, and if it fails the mute state is left untouched.
    if (change.scalar && FAILED(master->SetMasterVolumeLevelScalar(*change.scalar, nullptr))) return false;
    // A part that was not asked for counts as done, so a change with neither part succeeds
    // whenever there is a device.
    return !change.muted || SUCCEEDED(master->SetMute(*change.muted, nullptr));
}

// A program can have several sessions under one key, and each of them gets the change. With two
// sessions of which one refuses, the answer is still true; it is false when none matches or none
// takes the whole change.
bool set_app_volume(std::string_view key, const VolumeChange& change) {
    bool changed = false;
    for (const AudioSession& session : audio_sessions(default_output_device())) {
        if (mixer_key(session.program) != key) continue;
        // Unlike for the device, the mute state is tried even when the level has failed, but the
        // session then does not count as changed.
        const bool level_set = !change.scalar || SUCCEEDED(session.volume->SetMasterVolume(*change.scalar, nullptr));
        const bool mute_set = !change.muted || SUCCEEDED(session.volume->SetMute(*change.muted, nullptr));
        changed |= level_set && mute_set;
    }
    return changed;
}

}  // namespace quillet::system
