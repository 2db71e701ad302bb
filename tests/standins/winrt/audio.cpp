/*
 * Plays the part of Core Audio's device enumerator from a scene. COM gets the factory, whose
 * CreateInstance makes an enumerator at a fixed path of the scene; from there each object finds
 * the next one as a member of its own place, down to the controls that Activate makes through
 * kControls. Most objects are handed out by give_object, which turns a missing one into a failure.
 * Texts leave through give_text in memory that the caller frees.
 */
#include "tests/standins/winrt/audio.hpp"

#include <audiopolicy.h>
#include <devicetopology.h>
#include <endpointvolume.h>
#include <mmdeviceapi.h>

#include "app/platform/registry.hpp"
#include "base/wide.hpp"

namespace quillet::standin {
namespace {

constexpr char kEnumeratorPath[] = "/MMDeviceEnumerator";

// One interface that a device can be activated for: its IID, the member of the device's place that
// describes it, and the function that makes the object.
struct Control {
    const IID& iid;
    std::string_view name;
    ComPtr<IUnknown> (*make)(const Place&);
};

const Control kControls[] = {
    {__uuidof(IDeviceTopology), "DeviceTopology", device_topology},
    {__uuidof(IKsControl), "KsControl", kernel_streaming_control},
    {__uuidof(IAudioEndpointVolume), "EndpointVolume", endpoint_volume},
    {__uuidof(IAudioSessionManager2), "SessionManager", session_manager},
};

struct Device final : SceneObject<IMMDevice> {
    explicit Device(const Place& place) : SceneObject(place, Life::live) {}

    // An interface without a row is E_NOINTERFACE, while one that the scene lacks or marks with
    // $refuse is E_FAIL. So a request for IAudioEndpointVolume reads the device's EndpointVolume
    // member, and fails if that is null.
    HRESULT STDMETHODCALLTYPE Activate(REFIID iid, DWORD, PROPVARIANT*, void** out) override {
        *out = nullptr;
        const auto* control = std::ranges::find_if(kControls, [&](const Control& row) { return row.iid == iid; });
        if (control == std::end(kControls)) return E_NOINTERFACE;
        const Place at = place() / control->name;
        // Needed here because this path does not go through give_object, which makes the same
        // check.
        check_apartment(at.path);
        if (at.value.is_null() || at.says("$refuse")) return E_FAIL;
        return control->make(at)->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE OpenPropertyStore(DWORD, IPropertyStore** store) override {
        *store = device_properties(place() / "Name").as<IPropertyStore>().detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR* id) override { return give_text(place() / "Id", id); }
    HRESULT STDMETHODCALLTYPE GetState(DWORD* state) override { return answer("State", state); }
};

struct DeviceCollection final : SceneObject<IMMDeviceCollection> {
    using SceneObject::SceneObject;

    HRESULT STDMETHODCALLTYPE GetCount(UINT* count) override {
        *count = static_cast<UINT>(place().value.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Item(UINT index, IMMDevice** device) override {
        // With two devices, the indexes 0 and 1 are valid and 2 is E_INVALIDARG.
        return index < place().value.size() ? give_object<Device>(place().at(index), device) : E_INVALIDARG;
    }
};

struct DeviceEnumerator final : SceneObject<IMMDeviceEnumerator> {
    explicit DeviceEnumerator(const Place& place) : SceneObject(place, Life::live) {}

    HRESULT STDMETHODCALLTYPE EnumAudioEndpoints(EDataFlow flow, DWORD states, IMMDeviceCollection** all) override {
        // The flow and the states go to act only. They do not choose the list, and the status of
        // act does not stop the call.
        std::ignore = act("Endpoints", flow, states);
        return give_object<DeviceCollection>(place() / "Endpoints", all);
    }
    HRESULT STDMETHODCALLTYPE GetDefaultAudioEndpoint(EDataFlow flow, ERole role, IMMDevice** device) override {
        std::ignore = act("Default", flow, role);
        return give_object<Device>(place() / "Default", device);
    }
    HRESULT STDMETHODCALLTYPE GetDevice(LPCWSTR id, IMMDevice** device) override {
        const Place devices = place() / "Devices";
        // Compares the Id of each device in turn, so the first one wins if two share an id.
        for (std::size_t index = 0; index < devices.value.size(); ++index) {
            if (text_at(devices.value[index], "Id") == narrow(id))
                return give_object<Device>(devices.at(index), device);
        }
        *device = nullptr;
        return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    }
    HRESULT STDMETHODCALLTYPE RegisterEndpointNotificationCallback(IMMNotificationClient*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE UnregisterEndpointNotificationCallback(IMMNotificationClient*) override {
        return E_NOTIMPL;
    }
};

/// No scene object, since COM may keep a factory for as long as it likes.
struct EnumeratorFactory final : ComObject<IClassFactory> {
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override {
        *out = nullptr;
        ComPtr<IMMDeviceEnumerator> enumerator;
        // The scene is looked up at each call, so the factory itself holds no place in it.
        const HRESULT status = give_object<DeviceEnumerator>(look_at(kEnumeratorPath), enumerator.put());
        return FAILED(status) ? status : enumerator->QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

bool register_audio_enumerator(const std::string& dll_path) {
    // COM reads the DLL to load for a class from this key. It lies under HKEY_LOCAL_MACHINE, so
    // the process needs the right to write there.
    constexpr char kKey[] = R"(Software\Classes\CLSID\{BCDE0395-E52F-467C-8E3D-C4579291692E}\InprocServer32)";
    return write_registry_text({HKEY_LOCAL_MACHINE, kKey, ""}, dll_path).has_value();
}

ComPtr<IUnknown> audio_enumerator_factory() {
    return make_com<EnumeratorFactory>();
}

HRESULT give_text(const Place& place, LPWSTR* out) {
    *out = nullptr;
    const auto text = as_text(place.value);
    // A value that is no text fails, with the null already stored for the caller.
    if (!text) return E_FAIL;
    const std::wstring wide = widen(*text);
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(wchar_t)));
    std::copy_n(wide.c_str(), wide.size() + 1, *out);
    return S_OK;
}

}  // namespace quillet::standin
