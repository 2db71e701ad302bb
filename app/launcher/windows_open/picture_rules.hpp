// Which part of a window is pictured, and how large. Any thread.
#pragma once

#include <optional>

#include "app/platform/pixel_box.hpp"
#include "app/platform/pixels.hpp"

namespace quillet::launcher {

struct Extent {
    int width = 0;
    int height = 0;

    bool operator==(const Extent&) const = default;
};

struct PicturePlan {
    Extent whole;
    /// The part of the whole that is kept.
    int x = 0;
    int y = 0;
    Extent kept;
    /// What that part is reduced to.
    Extent output;

    bool operator==(const PicturePlan&) const = default;
};

/// Keeps what lies inside `frame`, leaving out the shadow and the invisible borders. Nothing when that is empty, and
/// for a window too large to be drawn into memory.
[[nodiscard]] std::optional<PicturePlan> plan_picture(const PixelBox& window, const PixelBox& frame);

/// A window that draws nothing when asked comes out black.
[[nodiscard]] bool is_blank(const Pixels& pixels);

}  // namespace quillet::launcher
