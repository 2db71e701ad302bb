// Pictures in memory. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace quillet {

inline constexpr std::size_t kBytesPerPixel = 4;

/// `bytes` holds exactly `width` by `height` pixels, neither of which is 0, top row first and without padding. Unless
/// said otherwise a pixel is red, green, blue and straight alpha.
struct Pixels {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string bytes;

    bool operator==(const Pixels&) const = default;
};

/// Between our order and that of Windows, either way.
void swap_red_and_blue(std::span<char> pixels);

/// From GDI's order and premultiplied alpha. A picture whose alpha is zero throughout has none, and becomes opaque.
void bgra_to_rgba(Pixels& pixels, bool has_alpha);

/// Fits the picture into the box by averaging, keeping its proportions. It is never enlarged.
[[nodiscard]] Pixels shrink_rgba(const Pixels& pixels, std::uint32_t max_width, std::uint32_t max_height);

/// Turns and mirrors stored pixels as their EXIF orientation, 1 to 8, asks. Any other number leaves them as they are.
[[nodiscard]] Pixels upright(Pixels pixels, unsigned orientation);

}  // namespace quillet
