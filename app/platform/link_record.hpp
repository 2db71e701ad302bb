#pragma once

#include <optional>
#include <string_view>

#include "base/path.hpp"

namespace quillet {

/// Where the link leads whose reparse point holds `record`, the bytes that FSCTL_GET_REPARSE_POINT gives. A relative
/// target starts from the link's folder. Nothing unless it is a whole record of a symbolic link or a junction.
[[nodiscard]] std::optional<Path> link_target(const Path& link, std::string_view record);

}  // namespace quillet
