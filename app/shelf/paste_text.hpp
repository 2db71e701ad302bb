#pragma once

#include <span>
#include <string>

#include "base/path.hpp"

namespace quillet::shelf {

/// The paths for an agent's prompt: each in quotes where it needs them, and followed by a blank.
[[nodiscard]] std::string paste_text(std::span<const Path> paths);

}  // namespace quillet::shelf
