#pragma once

#include <string_view>

namespace quillet::bridge {

/// What follows the last slash of either kind. Unlike `Path::name`, it is empty for a path that ends with one.
[[nodiscard]] constexpr std::string_view last_path_part(std::string_view path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

}  // namespace quillet::bridge
