// The way into Core Audio. The thread must be in a COM apartment.
#pragma once

#include "app/platform/com.hpp"

// It needs the COM headers before it.
#include <mmdeviceapi.h>

namespace quillet::system {

/// Empty when the computer has no audio service.
[[nodiscard]] ComPtr<IMMDeviceEnumerator> audio_enumerator();

/// One of the device's controls; empty when it has no such control, or when `device` is empty.
template <class Interface>
[[nodiscard]] ComPtr<Interface> audio_control(const ComPtr<IMMDevice>& device) {
    ComPtr<Interface> control;
    if (!device || FAILED(device->Activate(__uuidof(Interface), CLSCTX_ALL, nullptr, control.put_void())))
        return nullptr;
    return control;
}

}  // namespace quillet::system
