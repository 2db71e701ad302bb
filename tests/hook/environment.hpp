/*
 * Turns a map of variables into a lookup function that owns the map, so a test can pass a
 * temporary; an absent name gives nullopt.
 */
#pragma once

#include <map>
#include <string>

#include "hook/options.hpp"

namespace quillet::hook {

using Variables = std::map<std::string, std::string, std::less<>>;

inline Environment environment_of(Variables variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

}  // namespace quillet::hook
