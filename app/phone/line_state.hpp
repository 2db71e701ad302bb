#pragma once

#include <functional>
#include <string_view>

namespace quillet::phone {

/// What the notices need to know of the live lines. Both are called on any thread, with no lock held.
struct LineState {
    /// The phone's app is on its line.
    std::function<bool(std::string_view phone_id)> line_here = [](std::string_view) { return false; };
    /// It is, and has said there that it shows the request.
    std::function<bool(std::string_view phone_id, std::string_view request_id)> app_has_seen =
        [](std::string_view, std::string_view) { return false; };
};

}  // namespace quillet::phone
