#pragma once

#include <string_view>

#include "base/clock.hpp"

namespace quillet::system {

/// Asks the audio driver to connect or disconnect the headset or speaker with this `Device::id`, and says whether that
/// came about. Blocks for up to twelve seconds, and needs a thread in a COM apartment.
[[nodiscard]] bool connect_audio_device(std::string_view id, bool on, const Clock& clock);

}  // namespace quillet::system
