#pragma once

#include <span>

#include "app/platform/clipboard.hpp"
#include "base/path.hpp"

namespace quillet::shelf {

/// The files as Explorer copies them: a paste makes copies, and never moves them.
[[nodiscard]] ClipboardEntries file_drop_entries(std::span<const Path> paths);

}  // namespace quillet::shelf
