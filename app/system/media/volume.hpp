// The volume mixer as the page sees it. Levels are in per cent; Core Audio's scalars run from 0 to 1. Any thread.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace quillet::system {

/// One audio session of the output device.
struct SessionLevel {
    /// The executable's file name; none for the system sounds.
    std::optional<std::string> program;
    float scalar = 0;
    bool muted = false;
    bool active = false;
};

struct VolumeApp {
    std::string key;
    /// Empty for the system sounds.
    std::string name;
    int level = 0;
    bool muted = false;

    bool operator==(const VolumeApp&) const = default;
};

struct Volume {
    std::string device;
    int level = 0;
    bool muted = false;
    std::vector<VolumeApp> apps;

    bool operator==(const Volume&) const = default;
};

void to_json(Json& json, const VolumeApp& app);
void to_json(Json& json, const Volume& volume);

[[nodiscard]] int percent_of(float scalar);

/// Nothing for a level that no `float` can hold.
[[nodiscard]] std::optional<float> scalar_of(double percent);

/// What the page names the sessions of that `SessionLevel::program` by.
[[nodiscard]] std::string mixer_key(const std::optional<std::string>& program);

/// One row for each program, those that make sound first and then by name, and no more than the panel has room for.
[[nodiscard]] std::vector<VolumeApp> mixer_apps(std::span<const SessionLevel> sessions);

}  // namespace quillet::system
