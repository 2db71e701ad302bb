// Windows.Devices.Bluetooth: finding paired devices, and reading a characteristic of a Low Energy one.
#pragma once

#include "app/platform/abi/data_reader.hpp"

namespace quillet::winrt {

inline constexpr char kBluetoothDeviceClass[] = "Windows.Devices.Bluetooth.BluetoothDevice";
inline constexpr char kBluetoothLEDeviceClass[] = "Windows.Devices.Bluetooth.BluetoothLEDevice";
inline constexpr char kGattServiceUuidsClass[] = "Windows.Devices.Bluetooth.GenericAttributeProfile.GattServiceUuids";
inline constexpr char kGattCharacteristicUuidsClass[] =
    "Windows.Devices.Bluetooth.GenericAttributeProfile.GattCharacteristicUuids";

enum class BluetoothCacheMode : INT32 { Cached = 0, Uncached = 1 };
enum class BluetoothConnectionStatus : INT32 { Connected = 1 };

struct IGattDeviceService : IInspectable {};

struct IGattReadResult : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    virtual HRESULT STDMETHODCALLTYPE get_Value(IBuffer** value) = 0;
};

struct IGattCharacteristic : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    virtual HRESULT STDMETHODCALLTYPE ReadValueWithCacheModeAsync(BluetoothCacheMode cache_mode,
                                                                  IAsyncOperation<IGattReadResult*>** value) = 0;
};

struct IGattCharacteristicsResult : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE get_Characteristics(IVectorView<IGattCharacteristic*>** value) = 0;
};

struct IGattDeviceService3 : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    virtual HRESULT STDMETHODCALLTYPE
    GetCharacteristicsForUuidWithCacheModeAsync(GUID characteristic_uuid, BluetoothCacheMode cache_mode,
                                                IAsyncOperation<IGattCharacteristicsResult*>** operation) = 0;
};

struct IGattDeviceServicesResult : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE get_Services(IVectorView<IGattDeviceService*>** value) = 0;
};

struct IGattServiceUuidsStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Battery(GUID* value) = 0;
};

struct IGattCharacteristicUuidsStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_BatteryLevel(GUID* value) = 0;
};

struct IBluetoothLEDevice : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionStatus(BluetoothConnectionStatus* value) = 0;
};

struct IBluetoothLEDevice3 : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    virtual HRESULT STDMETHODCALLTYPE GetGattServicesForUuidWithCacheModeAsync(
        GUID service_uuid, BluetoothCacheMode cache_mode, IAsyncOperation<IGattDeviceServicesResult*>** operation) = 0;
};

struct IBluetoothLEDeviceStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE FromIdAsync(HSTRING device_id,
                                                  IAsyncOperation<IBluetoothLEDevice*>** operation) = 0;
};

struct IBluetoothLEDeviceStatics2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(bool pairing_state,
                                                                        HSTRING* device_selector) = 0;
};

struct IBluetoothDeviceStatics2 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(bool pairing_state,
                                                                        HSTRING* device_selector) = 0;
};

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IGattReadResult, 0x63a66f08, 0x1aea, 0x4c4c, 0xa5, 0x0f, 0x97, 0xba, 0xe4, 0x74, 0xb3,
                0x48);
__CRT_UUID_DECL(quillet::winrt::IGattCharacteristic, 0x59cb50c1, 0x5934, 0x4f68, 0xa1, 0x98, 0xeb, 0x86, 0x4f, 0xa4,
                0x4e, 0x6b);
__CRT_UUID_DECL(quillet::winrt::IGattCharacteristicsResult, 0x1194945c, 0xb257, 0x4f3e, 0x9d, 0xb7, 0xf6, 0x8b, 0xc9,
                0xa9, 0xae, 0xf2);
__CRT_UUID_DECL(quillet::winrt::IGattDeviceService3, 0xb293a950, 0x0c53, 0x437c, 0xa9, 0xb3, 0x5c, 0x32, 0x10, 0xc6,
                0xe5, 0x69);
__CRT_UUID_DECL(quillet::winrt::IGattDeviceServicesResult, 0x171dd3ee, 0x016d, 0x419d, 0x83, 0x8a, 0x57, 0x6c, 0xf4,
                0x75, 0xa3, 0xd8);
__CRT_UUID_DECL(quillet::winrt::IGattServiceUuidsStatics, 0x6dc57058, 0x9aba, 0x4417, 0xb8, 0xf2, 0xdc, 0xe0, 0x16,
                0xd3, 0x4e, 0xe2);
__CRT_UUID_DECL(quillet::winrt::IGattCharacteristicUuidsStatics, 0x58fa4586, 0xb1de, 0x470c, 0xb7, 0xde, 0x0d, 0x11,
                0xff, 0x44, 0xf4, 0xb7);
__CRT_UUID_DECL(quillet::winrt::IBluetoothLEDevice, 0xb5ee2f7b, 0x4ad8, 0x4642, 0xac, 0x48, 0x80, 0xa0, 0xb5, 0x00,
                0xe8, 0x87);
__CRT_UUID_DECL(quillet::winrt::IBluetoothLEDevice3, 0xaee9e493, 0x44ac, 0x40dc, 0xaf, 0x33, 0xb2, 0xc1, 0x3c, 0x01,
                0xca, 0x46);
__CRT_UUID_DECL(quillet::winrt::IBluetoothLEDeviceStatics, 0xc8cf1a19, 0xf0b6, 0x4bf0, 0x86, 0x89, 0x41, 0x30, 0x3d,
                0xe2, 0xd9, 0xf4);
__CRT_UUID_DECL(quillet::winrt::IBluetoothLEDeviceStatics2, 0x5f12c06b, 0x3bac, 0x43e8, 0xad, 0x16, 0x56, 0x32, 0x71,
                0xbd, 0x41, 0xc2);
__CRT_UUID_DECL(quillet::winrt::IBluetoothDeviceStatics2, 0xc29e8e2f, 0x4e14, 0x4477, 0xaa, 0x1b, 0xb8, 0xb4, 0x7e,
                0x5b, 0x7e, 0xce);
__CRT_UUID_DECL(quillet::winrt::IGattDeviceService, 0xac7b7c05, 0xb33c, 0x47cf, 0x99, 0x0f, 0x6b, 0x8f, 0x55, 0x77,
                0xdf, 0x71);
