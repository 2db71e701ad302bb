// Pixels as PNG. The pixels are four bytes each (red, green, blue, straight alpha), top row first, without padding.
// Any thread, in a COM apartment or not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

/// An 8-bit RGBA PNG file. Nothing for an empty picture, or when the pixels are not `width` by `height`.
[[nodiscard]] std::optional<std::string> encode_png(std::string_view rgba, std::uint32_t width, std::uint32_t height);

/// The same as a "data:" address, which the page can show.
[[nodiscard]] std::optional<std::string> png_data_url(std::string_view rgba, std::uint32_t width, std::uint32_t height);

}  // namespace quillet
