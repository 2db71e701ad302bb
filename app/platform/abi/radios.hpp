// Windows.Devices.Radios: the switches of Wi-Fi and Bluetooth.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

// Lists the radios of the machine and switches them on or off. Access is requested on the factory,
// which also lists the radios; each radio then tells its kind and state.
inline constexpr char kRadioClass[] = "Windows.Devices.Radios.Radio";

// Windows can return other numbers too, each meaning that access was not granted, so compare with
// Allowed.
enum class RadioAccessStatus : INT32 { Allowed = 1 };
// Radios of other kinds appear in the same list, so neither value can be inferred from the absence
// of the other.
enum class RadioKind : INT32 { WiFi = 1, Bluetooth = 3 };
enum class RadioState : INT32 { On = 1, Off = 2 };

struct IRadio : IInspectable {
    // The result is an access status and not the new state, which get_State reports.
    virtual HRESULT STDMETHODCALLTYPE SetStateAsync(RadioState value,
                                                    IAsyncOperation<RadioAccessStatus>** operation) = 0;
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE get_State(RadioState* value) = 0;
    QUILLET_UNUSED_SLOT(10);
    virtual HRESULT STDMETHODCALLTYPE get_Kind(RadioKind* value) = 0;
};

struct IRadioStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetRadiosAsync(IAsyncOperation<IVectorView<IRadio*>*>** value) = 0;
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE RequestAccessAsync(IAsyncOperation<RadioAccessStatus>** value) = 0;
};

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IRadio, 0x252118df, 0xb33e, 0x416a, 0x87, 0x5f, 0x1c, 0xf3, 0x8a, 0xe2, 0xd8, 0x3e);
__CRT_UUID_DECL(quillet::winrt::IRadioStatics, 0x5fb6a12e, 0x67cb, 0x46ae, 0xaa, 0xe9, 0x65, 0x91, 0x9f, 0x86, 0xef,
                0xf4);
