// The talk with Codex's app server: JSON-RPC, one object a line.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "base/json.hpp"
#include "base/result.hpp"

namespace quillet::spend {

inline constexpr std::string_view kCodexRequests =
    R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"quillet","version":"1"}}})"
    "\n"
    R"({"method":"initialized"})"
    "\n"
    R"({"id":2,"method":"account/rateLimits/read"})"
    "\n";

/// Blocks until there is output, and tells how much; 0 at its end.
using ReadOutput = std::function<Result<std::size_t>(std::span<char> buffer)>;

/// Reads up to the answer to the last request, and gives its `rateLimits` and `rateLimitResetCredits` unchecked.
/// Nothing when that answer is an error, or when the output ends or floods before it.
[[nodiscard]] std::optional<Json> read_plan_usage(const ReadOutput& read);

}  // namespace quillet::spend
