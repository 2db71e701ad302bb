// Antigravity's own allow and deny rules for commands. Any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quillet::bridge {

/// Each rule is a command line: what stood between the parentheses of "command(…)".
struct AgyRules {
    std::vector<std::string> allow;
    std::vector<std::string> deny;
};

/// Adds the command rules of an object's "allow" and "deny" lists. One element that is no text voids its whole list.
void merge_rule_lists(AgyRules& rules, const Json& object);

/// Whether the rules already deny the command, or allow all of it, so that nobody needs to be asked.
[[nodiscard]] bool rules_settle(const AgyRules& rules, std::string_view command);

}  // namespace quillet::bridge
