// The default output device and its apps, through Core Audio. The thread must be in the multithreaded apartment.
#pragma once

#include <optional>
#include <string_view>

#include "app/system/media/volume.hpp"

namespace quillet::system {

/// What is absent stays as it is.
struct VolumeChange {
    std::optional<float> scalar;
    std::optional<bool> muted;
};

/// Nothing when there is no output device, or its level cannot be read.
[[nodiscard]] std::optional<Volume> read_volume();

[[nodiscard]] bool set_device_volume(const VolumeChange& change);

/// Changes every session of that `VolumeApp::key`. True when at least one took the whole change.
[[nodiscard]] bool set_app_volume(std::string_view key, const VolumeChange& change);

}  // namespace quillet::system
