/*
 * Plays the part of the Bluetooth classes of the Windows Runtime from a scene. A program gets a
 * low energy device by its id, asks it for services, a service for characteristics, and a
 * characteristic for its value. Each of these requests goes through answer_call, which takes the
 * member's name, the class of the result and the operation to fill in; the result object then
 * gives its list or value with a plain answer. The classes keep no state besides their place.
 */
#include "app/platform/abi/bluetooth.hpp"

#include "tests/standins/winrt/buffer.hpp"
#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/guids.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct ReadResult final : RuntimeObject<IGattReadResult> {
    using RuntimeObject::RuntimeObject;

    // The bytes are handed out as a Buffer object made from the Value member.
    HRESULT STDMETHODCALLTYPE get_Value(IBuffer** value) override { return answer<Buffer>("Value", value); }
};

struct Characteristic final : RuntimeObject<IGattCharacteristic> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ReadValueWithCacheModeAsync(BluetoothCacheMode mode,
                                                          IAsyncOperation<IGattReadResult*>** operation) override {
        // The cache mode is passed on as an argument of the call. It does not choose between a
        // cached and a fresh value here.
        return answer_call<ReadResult>("ReadValue", operation, mode);
    }
};

struct CharacteristicsResult final : RuntimeObject<IGattCharacteristicsResult> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Characteristics(IVectorView<IGattCharacteristic*>** list) override {
        return answer<Characteristic>("Characteristics", list);
    }
};

struct Service final : RuntimeObject<IGattDeviceService, IGattDeviceService3> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidWithCacheModeAsync(
        GUID uuid, BluetoothCacheMode mode, IAsyncOperation<IGattCharacteristicsResult*>** operation) override {
        // The UUID goes along as text and does not filter anything here, so the result stands
        // under GetCharacteristics whatever UUID is asked for.
        return answer_call<CharacteristicsResult>("GetCharacteristics", operation, guid_text(uuid), mode);
    }
};

struct ServicesResult final : RuntimeObject<IGattDeviceServicesResult> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Services(IVectorView<IGattDeviceService*>** list) override {
        return answer<Service>("Services", list);
    }
};

struct LeDevice final : RuntimeObject<IBluetoothLEDevice, IBluetoothLEDevice3> {
    using RuntimeObject::RuntimeObject;

    // Read from the scene at each call, not remembered from when the device was obtained.
    HRESULT STDMETHODCALLTYPE get_ConnectionStatus(BluetoothConnectionStatus* status) override {
        return answer("ConnectionStatus", status);
    }
    HRESULT STDMETHODCALLTYPE GetGattServicesForUuidWithCacheModeAsync(
        GUID uuid, BluetoothCacheMode mode, IAsyncOperation<IGattDeviceServicesResult*>** operation) override {
        // As with characteristics, neither the UUID nor the mode is part of the member's name.
        return answer_call<ServicesResult>("GetGattServices", operation, guid_text(uuid), mode);
    }
};

/// A device is the member that is named as its id.
struct LeStatics final : RuntimeObject<IBluetoothLEDeviceStatics, IBluetoothLEDeviceStatics2> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE FromIdAsync(HSTRING id, IAsyncOperation<IBluetoothLEDevice*>** operation) override {
        // Devices and selectors are members of the same place, so a device's id must not be
        // PairedSelector or UnpairedSelector.
        return answer_call<LeDevice>(text_of(id), operation);
    }
    HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(bool paired, HSTRING* selector) override {
        return answer(paired ? "PairedSelector" : "UnpairedSelector", selector);
    }
};

// Classic Bluetooth needs only the selectors here; no device is made from an id.
struct ClassicStatics final : RuntimeObject<IBluetoothDeviceStatics2> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(bool paired, HSTRING* selector) override {
        return answer(paired ? "PairedSelector" : "UnpairedSelector", selector);
    }
};

// Serves the UUIDs of services and those of characteristics from one object and one place, so
// Battery and BatteryLevel stand side by side in the scene.
struct GattUuids final : RuntimeObject<IGattServiceUuidsStatics, IGattCharacteristicUuidsStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Battery(GUID* uuid) override { return give_guid(place() / "Battery", uuid); }
    HRESULT STDMETHODCALLTYPE get_BatteryLevel(GUID* uuid) override {
        return give_guid(place() / "BatteryLevel", uuid);
    }
};

}  // namespace

// These three make the root objects. Each is given its own place, and everything handed out later
// is found below that.
ComPtr<IUnknown> bluetooth_device_statics(const Place& place) {
    return make_com<ClassicStatics>(place);
}

ComPtr<IUnknown> bluetooth_le_device_statics(const Place& place) {
    return make_com<LeStatics>(place).as<IUnknown>();
}

ComPtr<IUnknown> gatt_uuids_statics(const Place& place) {
    return make_com<GattUuids>(place).as<IUnknown>();
}

}  // namespace quillet::standin
