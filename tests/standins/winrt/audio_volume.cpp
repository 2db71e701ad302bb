/*
 * Supplies the volume of a device, the sessions that play on it, and its properties. Fader holds
 * what a device's volume and a session's have in common: a setter announces itself through act and
 * then changes the scene, and the getter reads the same member back. Sessions are reached from the
 * manager through its list, each step going to a member or an element of the place before. Methods
 * that return E_NOTIMPL have no part in a scene.
 */
#include "tests/standins/winrt/audio.hpp"

// They need the COM headers before them.
#include <audiopolicy.h>
#include <endpointvolume.h>
#include <propsys.h>

namespace quillet::standin {
namespace {

// The shared base of whatever has a mute and a level. Its own base depends on the template's
// arguments, so inherited members have to be called through this->, or the compiler would not look
// for them there.
template <class... Interfaces>
struct Fader : SceneObject<Interfaces...> {
    using SceneObject<Interfaces...>::SceneObject;

    // Any non-zero BOOL counts as true, so SetMute(2) stores true and not 2.
    HRESULT STDMETHODCALLTYPE SetMute(BOOL mute, LPCGUID) override { return set("Mute", mute != FALSE); }
    HRESULT STDMETHODCALLTYPE GetMute(BOOL* mute) override { return this->answer("Mute", mute); }

    // Calls act with the setter's name and changes the scene only if that succeeds, so a failed
    // call leaves the old value for the getter. For example, set("Level", 0.5f) acts as SetLevel
    // with 0.5, then stores 0.5 under Level.
    template <class Value>
    HRESULT set(const std::string& name, Value value) {
        const HRESULT status = this->act("Set" + name, value);
        if (SUCCEEDED(status)) this->change(name, Json(value));
        return status;
    }
};

// The volume of a whole device. Only the mute and the scalar level work; levels in decibels,
// single channels and steps are not implemented.
struct EndpointVolume final : Fader<IAudioEndpointVolume> {
    using Fader::Fader;

    // Acts as SetLevel, not under the name of this method, since set builds the name from the
    // member. The GUID that tells a caller its own changes apart is dropped, as no change
    // callbacks are registered.
    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevelScalar(float level, LPCGUID) override { return set("Level", level); }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevelScalar(float* level) override { return answer("Level", level); }

    HRESULT STDMETHODCALLTYPE RegisterControlChangeNotify(IAudioEndpointVolumeCallback*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterControlChangeNotify(IAudioEndpointVolumeCallback*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetChannelCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevel(float, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevel(float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevel(UINT, float, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevelScalar(UINT, float, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevel(UINT, float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevelScalar(UINT, float*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolumeStepInfo(UINT*, UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepUp(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepDown(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolumeRange(float*, float*, float*) override { return E_NOTIMPL; }
};

// One session, with its control and its volume on the same object. Both therefore share one place,
// and a level set through ISimpleAudioVolume belongs to the session whose process id
// IAudioSessionControl2 tells.
struct Session final : Fader<IAudioSessionControl2, ISimpleAudioVolume> {
    using Fader::Fader;

    HRESULT STDMETHODCALLTYPE SetMasterVolume(float level, LPCGUID) override { return set("Level", level); }
    HRESULT STDMETHODCALLTYPE GetMasterVolume(float* level) override { return answer("Level", level); }
    HRESULT STDMETHODCALLTYPE GetState(AudioSessionState* state) override { return answer("State", state); }
    HRESULT STDMETHODCALLTYPE GetProcessId(DWORD* id) override { return answer("ProcessId", id); }
    // S_FALSE is a success code too, so a caller has to compare with S_OK; SUCCEEDED would hold
    // for every session.
    HRESULT STDMETHODCALLTYPE IsSystemSoundsSession() override { return place().says("SystemSounds") ? S_OK : S_FALSE; }

    HRESULT STDMETHODCALLTYPE GetDisplayName(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDisplayName(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIconPath(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIconPath(LPCWSTR, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGroupingParam(GUID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetGroupingParam(LPCGUID, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterAudioSessionNotification(IAudioSessionEvents*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterAudioSessionNotification(IAudioSessionEvents*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSessionIdentifier(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSessionInstanceIdentifier(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetDuckingPreference(BOOL) override { return E_NOTIMPL; }
};

// The place is the array of sessions itself, so its size is the count.
struct SessionList final : SceneObject<IAudioSessionEnumerator> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE GetCount(int* count) override {
        *count = static_cast<int>(place().value.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSession(int index, IAudioSessionControl** session) override {
        // The list hands out the basic control interface, from which IAudioSessionControl2
        // derives. A caller queries the object for that or for its volume.
        return give_object<Session>(place().at(index), session);
    }
};

struct SessionManager final : SceneObject<IAudioSessionManager2> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE GetSessionEnumerator(IAudioSessionEnumerator** list) override {
        // A scene without Sessions makes this fail with ERROR_NOT_FOUND; a list that is present
        // but empty succeeds with a count of 0.
        return give_object<SessionList>(place() / "Sessions", list);
    }

    HRESULT STDMETHODCALLTYPE GetAudioSessionControl(LPCGUID, DWORD, IAudioSessionControl**) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSimpleAudioVolume(LPCGUID, DWORD, ISimpleAudioVolume**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterSessionNotification(IAudioSessionNotification*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterSessionNotification(IAudioSessionNotification*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterDuckNotification(LPCWSTR, IAudioVolumeDuckNotification*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnregisterDuckNotification(IAudioVolumeDuckNotification*) override { return E_NOTIMPL; }
};

// The place is the name itself and not the device, so GetValue reads no member of it.
struct DeviceProperties final : SceneObject<IPropertyStore> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override {
        constexpr PROPERTYKEY kName{{0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};
        *value = {};
        // Another key, or a device without a name, is no error: the caller gets S_OK and an empty
        // variant, so it has to look at vt before it uses the text.
        if (key.fmtid != kName.fmtid || key.pid != kName.pid || place().value.is_null()) return S_OK;
        // The type is set before the text is made. If that fails, the variant holds a null
        // pointer, which PropVariantClear accepts. On success the same function frees the text,
        // since it comes from CoTaskMemAlloc.
        value->vt = VT_LPWSTR;
        return give_text(place(), &value->pwszVal);
    }

    HRESULT STDMETHODCALLTYPE GetCount(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAt(DWORD, PROPERTYKEY*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY, REFPROPVARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Commit() override { return E_NOTIMPL; }
};

}  // namespace

ComPtr<IUnknown> endpoint_volume(const Place& place) {
    return make_com<EndpointVolume>(place).as<IUnknown>();
}

ComPtr<IUnknown> session_manager(const Place& place) {
    return make_com<SessionManager>(place).as<IUnknown>();
}

// Makes a store even when the name is null, and leaves it to GetValue to answer with an empty
// variant.
ComPtr<IUnknown> device_properties(const Place& name) {
    return make_com<DeviceProperties>(name).as<IUnknown>();
}

}  // namespace quillet::standin
