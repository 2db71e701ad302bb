#pragma once

#include <string_view>

#include "base/json.hpp"

namespace quillet {

/// The one way from the program to the page that the page did not ask for.
class Events {
public:
    virtual ~Events() = default;

    /// Queues an event and returns at once; any thread may call. One thread's events arrive in order. An event that
    /// cannot be delivered, because no page listens yet or its name is illegal, is dropped.
    virtual void emit_to_island(std::string_view event, const Json& payload) = 0;
};

}  // namespace quillet
