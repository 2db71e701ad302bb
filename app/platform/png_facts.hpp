// What the bytes of a PNG file tell without being decoded. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillet {

inline constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Takes any bytes. Nothing unless they begin and end as a PNG file does, and neither side is 0.
[[nodiscard]] std::optional<PngSize> png_size(std::string_view bytes);

}  // namespace quillet
