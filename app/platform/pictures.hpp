// Pixels out of picture files and GDI bitmaps. A file may be of any format that Windows has a codec for; its first
// frame is read. Any thread, in a COM apartment or not.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/platform/pixels.hpp"
#include "base/handle.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

using UniqueBitmap = Unique<HBITMAP, DeleteObject>;

inline void release_screen_context(HDC context) {
    ReleaseDC(nullptr, context);
}

/// The whole screen's device context, from `GetDC(nullptr)`.
using ScreenContext = Unique<HDC, release_screen_context>;

/// The pixels exactly as they are stored. A picture of more than `max_pixels` is refused before it is decoded.
[[nodiscard]] Result<Pixels> decode_picture(std::string_view bytes, std::uint64_t max_pixels);

/// The pixels as a viewer shows them: upright, and in sRGB. Blocks on the disk.
[[nodiscard]] Result<Pixels> decode_picture_file(const Path& path, std::uint64_t max_pixels);

/// The pixels in GDI's order, for `bgra_to_rgba`. The bitmap must not be selected into a device context.
[[nodiscard]] std::optional<Pixels> bitmap_pixels(HBITMAP bitmap, std::uint64_t max_pixels);

}  // namespace quillet
