/*
 * Plays a fixed set of Windows Runtime classes from a scene, as an in-process activation DLL. One
 * table pairs each class name with the function that builds its statics. Registration walks that
 * table to write the DLL's path under each name, and activation searches it and builds the object
 * from the class's place in the scene. The audio enumerator is handled apart from the table,
 * through DllGetClassObject and a registration call of its own.
 */
#include "tests/standins/winrt/classes.hpp"

#include <algorithm>

#include "app/platform/abi/bluetooth.hpp"
#include "app/platform/abi/connectivity.hpp"
#include "app/platform/abi/data_reader.hpp"
#include "app/platform/abi/enumeration.hpp"
#include "app/platform/abi/media_control.hpp"
#include "app/platform/abi/notifications.hpp"
#include "app/platform/abi/ocr.hpp"
#include "app/platform/abi/radios.hpp"
#include "app/platform/abi/startup_task.hpp"
#include "app/platform/registry.hpp"
#include "app/platform/winrt.hpp"
#include "base/wide.hpp"
#include "tests/standins/winrt/audio.hpp"

namespace quillet::standin {
namespace {

struct RuntimeClass {
    std::string_view name;
    ComPtr<IUnknown> (*make_statics)(const Place&);
};

// Both activation and registration read this table, so a new class needs just one row here. Its
// address also serves own_path as a point inside this module.
constexpr RuntimeClass kClasses[] = {
    {winrt::kBitmapDecoderClass, bitmap_decoder_statics},
    {winrt::kBitmapTransformClass, bitmap_transform_factory},
    {winrt::kBluetoothDeviceClass, bluetooth_device_statics},
    {winrt::kBluetoothLEDeviceClass, bluetooth_le_device_statics},
    {winrt::kConnectionProfileFilterClass, profile_filter_factory},
    {winrt::kDataReaderClass, data_reader_statics},
    {winrt::kDeviceInformationClass, device_information_statics},
    {winrt::kDevicePickerClass, device_picker_factory},
    {winrt::kGattCharacteristicUuidsClass, gatt_uuids_statics},
    {winrt::kGattServiceUuidsClass, gatt_uuids_statics},
    {winrt::kKnownBindingsClass, known_bindings_statics},
    {winrt::kMediaManagerClass, media_manager_statics},
    {winrt::kNetworkInformationClass, network_information_statics},
    {winrt::kNotificationListenerClass, notification_listener_statics},
    {winrt::kOcrEngineClass, ocr_engine_statics},
    {winrt::kRadioClass, radio_statics},
    {winrt::kStartupTaskClass, startup_task_statics},
    {winrt::kStorageFileClass, storage_file_statics},
    {winrt::kToastManagerClass, toast_manager_statics},
};

/// Also keeps the DLL loaded for good, as its threads outlive every caller.
std::string own_path() {
    HMODULE module = nullptr;
    // With the from-address flag the second argument is an address inside the module, not a name,
    // so this finds the DLL itself rather than the host program.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(kClasses), &module);
    wchar_t path[MAX_PATH];
    // The returned length bounds the text, so a failed call, which returns 0, gives an empty path.
    return narrow({path, GetModuleFileNameW(module, path, MAX_PATH)});
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetActivationFactory(HSTRING class_name, IUnknown** factory) {
    // Called for its pinning; the path is not needed here.
    own_path();
    *factory = nullptr;
    const std::string name = winrt::text_of(class_name);
    const auto* found = std::ranges::find(kClasses, name, &RuntimeClass::name);
    // A name ending in ".OcrEngine" is looked up at "/OcrEngine". With no dot, rfind gives npos,
    // adding 1 wraps to 0, and the whole name is used.
    const Place place = look_at('/' + name.substr(name.rfind('.') + 1));
    // A class that the scene leaves null is reported in the same way as one that the table lacks.
    if (found == std::end(kClasses) || place.value.is_null()) return CLASS_E_CLASSNOTAVAILABLE;
    check_apartment(place.path);
    *factory = found->make_statics(place).detach();
    return S_OK;
}

/// Registered for one class only.
extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID iid, void** factory) {
    own_path();
    // QueryInterface takes the caller's reference before the temporary pointer drops its own.
    return audio_enumerator_factory()->QueryInterface(iid, factory);
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllRegisterServer() {
    for (const RuntimeClass& row : kClasses) {
        const std::string key = R"(Software\Microsoft\WindowsRuntime\ActivatableClassId\)" + std::string(row.name);
        // The first failed write ends the loop, and keys already written stay.
        if (!write_registry_text({HKEY_LOCAL_MACHINE, key, "DllPath"}, own_path())) return E_FAIL;
    }
    return register_audio_enumerator(own_path()) ? S_OK : E_FAIL;
}

}  // namespace quillet::standin
