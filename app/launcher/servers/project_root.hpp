#pragma once

#include "base/path.hpp"

namespace quillet::launcher {

/// The nearest folder at or above `path` that looks like a project's, or else `path` itself. The user's profile and a
/// drive's root are never taken for one. Blocks on the disk. Any thread.
[[nodiscard]] Path project_root(const Path& path, const Path& home);

}  // namespace quillet::launcher
