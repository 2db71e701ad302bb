// Pictures of any format that Windows can decode, as PNG files, for those who read only common formats.
#pragma once

#include <optional>
#include <string>

#include "app/core/log.hpp"
#include "base/path.hpp"

namespace quillet::shelf {

/// Any picture that Windows can decode as a PNG file, upright and in sRGB. A failure is logged. Any thread; it blocks.
[[nodiscard]] std::optional<std::string> picture_to_png(const Path& path, Log& log);

}  // namespace quillet::shelf
