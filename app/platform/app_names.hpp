#pragma once

#include <string>
#include <string_view>

namespace quillet {

/// The short name under which the island shows a program, from its executable's name, its path or its application user
/// model id. May be empty. Any thread.
[[nodiscard]] std::string app_display_name(std::string_view name);

}  // namespace quillet
