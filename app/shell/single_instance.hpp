#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/log.hpp"
#include "base/handle.hpp"

namespace quillet::shell {

/// Makes this process the user's one running copy, by holding the only instance of a named pipe. Later launches hand
/// their arguments over through it. Those can approve a command, so both ends make sure of the other's user.
class SingleInstance {
public:
    using Arguments = std::vector<std::string>;

    /// Absent when another copy runs and has been given the arguments. When the pipe can neither be held nor trusted,
    /// that is logged and this copy runs without it.
    [[nodiscard]] static std::optional<SingleInstance> claim(std::string_view application_id,
                                                             const Arguments& arguments, Log& log);

    /// Calls the handler for each later launch, on a thread that lives as long as the process.
    void listen(std::function<void(Arguments)> handler) &&;

private:
    explicit SingleInstance(UniqueHandle pipe) : pipe_(std::move(pipe)) {}

    UniqueHandle pipe_;
};

}  // namespace quillet::shell
