// Pixels as PNG. Any thread, in a COM apartment or not.
#pragma once

#include <optional>
#include <string>

#include "app/platform/pixels.hpp"

namespace quillet {

/// An 8-bit RGBA PNG file. Nothing for an empty picture, or when the pixels are not `width` by `height`.
[[nodiscard]] std::optional<std::string> encode_png(const Pixels& pixels);

/// The same as a "data:" address, which the page can show.
[[nodiscard]] std::optional<std::string> png_data_url(const Pixels& pixels);

}  // namespace quillet
