// Core Audio, which is plain COM. README.md shows its part of a scene.
#pragma once

#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {

/// Puts the stand-in in the place of Wine's own device enumerator.
[[nodiscard]] bool register_audio_enumerator(const std::string& dll_path);
[[nodiscard]] ComPtr<IUnknown> audio_enumerator_factory();

// What a device can be activated for. Each has a row in audio.cpp.
[[nodiscard]] ComPtr<IUnknown> device_topology(const Place& place);
[[nodiscard]] ComPtr<IUnknown> kernel_streaming_control(const Place& place);
[[nodiscard]] ComPtr<IUnknown> endpoint_volume(const Place& place);
[[nodiscard]] ComPtr<IUnknown> session_manager(const Place& place);

/// A device's properties, of which there is only the name.
[[nodiscard]] ComPtr<IUnknown> device_properties(const Place& name);

/// Like `give`, for plain COM, where a success never comes with a null object: what the scene lacks is a failure.
template <class Class, class Interface>
HRESULT give_object(const Place& place, Interface** out) {
    check_apartment(place.path);
    const HRESULT status = give<Class>(place, out);
    return SUCCEEDED(status) && !*out ? HRESULT_FROM_WIN32(ERROR_NOT_FOUND) : status;
}

/// A text that the caller frees with CoTaskMemFree.
HRESULT give_text(const Place& place, LPWSTR* out);

}  // namespace quillet::standin
