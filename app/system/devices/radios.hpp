// The Bluetooth and Wi-Fi radios. Every call blocks, for five seconds a query at most, and needs a thread in the
// multithreaded apartment.
#pragma once

#include "app/system/devices/snapshot.hpp"
#include "base/result.hpp"

namespace quillet::system {

enum class Radio { bluetooth, wifi };

enum class RadioPower { no_radio, off, on };

/// On when any radio of that kind is.
[[nodiscard]] Result<RadioPower> radio_power(Radio kind);

/// True when there are radios of that kind and every one took the state.
[[nodiscard]] bool switch_radios(Radio kind, bool on);

/// The wireless network in use, for a radio that is on. What cannot be read keeps its default.
[[nodiscard]] Wifi connected_wifi();

}  // namespace quillet::system
