/*
 * Creates the enumerator through which audio endpoints are listed and opened.
 */
#include "app/system/core_audio.hpp"

namespace quillet::system {

ComPtr<IMMDeviceEnumerator> audio_enumerator() {
    return create_instance<IMMDeviceEnumerator>(__uuidof(MMDeviceEnumerator), CLSCTX_ALL);
}

}  // namespace quillet::system
