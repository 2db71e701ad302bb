#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::launcher {

/// The commands that a project's files call for, at most ten. `package_json` is that file's text, or empty; `has` tells
/// whether the project's folder holds an entry of that name. Any thread.
[[nodiscard]] std::vector<std::string> suggest_commands(std::string_view package_json,
                                                        const std::function<bool(std::string_view name)>& has);

}  // namespace quillet::launcher
