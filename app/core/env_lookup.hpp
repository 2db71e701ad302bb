#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

/// The value of an environment variable, or nothing when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

}  // namespace quillet
