// Device-independent bitmaps as they lie on the clipboard: a header, masks or a palette, and the rows. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/pixels.hpp"

namespace quillet::clips {

/// Takes any bytes. Reads both row orders, palettes, 16, 24 and 32 bits and bit fields; a picture whose alpha is zero
/// throughout is opaque. Nothing for a bitmap that is compressed, cut short or of more than `max_pixels`.
[[nodiscard]] std::optional<Pixels> read_dib(std::string_view bytes, std::uint64_t max_pixels);

/// For CF_DIBV5: 32 bits with straight alpha, bottom row first.
[[nodiscard]] std::string write_dib(const Pixels& pixels);

}  // namespace quillet::clips
