// Windows.Devices.Enumeration, with the collections and boxed values that carry a device's properties.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

inline constexpr char kDeviceInformationClass[] = "Windows.Devices.Enumeration.DeviceInformation";
inline constexpr char kDevicePickerClass[] = "Windows.Devices.Enumeration.DevicePicker";

enum class DeviceInformationKind : INT32 { AssociationEndpoint = 5 };
enum class PropertyType : INT32 { UInt8 = 1, UInt16 = 3, Int32 = 4, UInt32 = 5, Boolean = 11, String = 12, Guid = 16 };

template <class T>
struct IIterable : IInspectable {};

template <class T>
struct IVector : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    virtual HRESULT STDMETHODCALLTYPE Append(T value) = 0;
};

template <class K, class V>
struct IMapView : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE Lookup(K key, V* result) = 0;
};

struct IPropertyValue : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Type(PropertyType* value) = 0;
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE GetUInt8(UINT8* value) = 0;
    QUILLET_UNUSED_SLOT(9);
    virtual HRESULT STDMETHODCALLTYPE GetUInt16(UINT16* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInt32(INT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUInt32(UINT32* value) = 0;
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    QUILLET_UNUSED_SLOT(15);
    QUILLET_UNUSED_SLOT(16);
    QUILLET_UNUSED_SLOT(17);
    virtual HRESULT STDMETHODCALLTYPE GetBoolean(bool* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGuid(GUID* value) = 0;
};

struct IDeviceInformation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Name(HSTRING* value) = 0;
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IMapView<HSTRING, IInspectable*>** value) = 0;
};

struct IDeviceInformationStatics2 : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE FindAllAsyncWithKindAqsFilterAndAdditionalProperties(
        HSTRING aqs_filter, IIterable<HSTRING>* additional_properties, DeviceInformationKind kind,
        IAsyncOperation<IVectorView<IDeviceInformation*>*>** operation) = 0;
};

struct IDevicePicker : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE get_RequestedProperties(IVector<HSTRING>** value) = 0;
};

using StringIterable = IIterable<HSTRING>;

using StringVector = IVector<HSTRING>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IPropertyValue, 0x4bd682dd, 0x7554, 0x40e9, 0x9a, 0x9b, 0x82, 0x65, 0x4e, 0xde, 0x7e,
                0x62);
__CRT_UUID_DECL(quillet::winrt::IDeviceInformation, 0xaba0fb95, 0x4398, 0x489d, 0x8e, 0x44, 0xe6, 0x13, 0x09, 0x27,
                0x01, 0x1f);
__CRT_UUID_DECL(quillet::winrt::IDeviceInformationStatics2, 0x493b4f34, 0xa84f, 0x45fd, 0x91, 0x67, 0x15, 0xd1, 0xcb,
                0x1b, 0xd1, 0xf9);
__CRT_UUID_DECL(quillet::winrt::IDevicePicker, 0x84997aa2, 0x034a, 0x4440, 0x88, 0x13, 0x7d, 0x0b, 0xd4, 0x79, 0xbf,
                0x5a);
__CRT_UUID_DECL(quillet::winrt::StringIterable, 0xe2fcc7c1, 0x3bfc, 0x5a0b, 0xb2, 0xb0, 0x72, 0xe7, 0x69, 0xd1, 0xcb,
                0x7e);
__CRT_UUID_DECL(quillet::winrt::StringVector, 0x98b9acc1, 0x4b56, 0x532e, 0xac, 0x73, 0x03, 0xd5, 0x29, 0x1c, 0xca,
                0x90);
