// The client's end of the pipe to Quillet. One connection carries one message. Reads and writes block, without a limit.
#pragma once

#include <chrono>
#include <string_view>

#include "base/handle.hpp"

namespace quillet::hook {

/// Connects and writes the line. Owns nothing when Quillet does not run, stays busy or closes early, and when the pipe
/// is served by another user, who gets no byte.
[[nodiscard]] UniqueHandle send_message(std::string_view line,
                                        std::chrono::milliseconds busy_limit = std::chrono::milliseconds(700));

/// For a message that gets no reply: sends it and waits until Quillet closes the connection. Quillet can only check
/// whose process this is while it lives, and drops the message of one that it cannot check.
void deliver_message(std::string_view line);

}  // namespace quillet::hook
