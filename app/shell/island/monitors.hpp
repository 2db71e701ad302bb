// Which monitor the island is on, and how the settings name it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/translations.hpp"
#include "app/shell/island/geometry.hpp"
#include "base/json.hpp"

namespace quillet::shell {

struct Monitor {
    std::string name;
    PixelBox bounds;
    /// Where the work area begins, below any taskbar at the top.
    int work_top = 0;
    double scale = 1;
    bool primary = false;
};

/// The monitor that a `Settings::screen` value names: "cursor", or a key of `monitor_choices`, which is recognised
/// also after the monitor was moved or resized. Anything else is the primary one. Nothing only without monitors.
[[nodiscard]] std::optional<Monitor> choose_monitor(std::span<const Monitor> monitors, std::string_view screen,
                                                    std::optional<Pixel> pointer);

/// A `{key, label}` for each monitor, for the user to choose from.
[[nodiscard]] Json monitor_choices(std::span<const Monitor> monitors, const Translator& translator);

/// The monitor in its own logical pixels, as the page is told. Without one, a common screen.
[[nodiscard]] Json screen_info(const std::optional<Monitor>& monitor);

/// Where an island on the top edge hangs: below a taskbar, but not below a tall docked window.
[[nodiscard]] int usable_top(const Monitor& monitor);

/// The island's window on the desktop.
[[nodiscard]] PixelBox island_bounds(const IslandView& view, const Monitor& monitor);

/// The island's centre along its edge, in page pixels.
[[nodiscard]] double island_anchor(const IslandView& view, const std::optional<Monitor>& monitor);

}  // namespace quillet::shell
