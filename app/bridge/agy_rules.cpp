/*
 * Compares a command with allow and deny rules as lists of words, after split_shell_command has
 * taken both apart. Deny rules are tried first, and a match there settles the matter before the
 * allow rules are looked at. A command that cannot be split is never settled, so the user gets
 * asked.
 */
#include "app/bridge/agy_rules.hpp"

#include <algorithm>

#include "app/bridge/shell_split.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::bridge {
namespace {

using Commands = std::vector<Words>;

void merge_rule_list(std::vector<std::string>& bodies, const Json& list) {
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), std::mem_fn(&Json::is_string))) return;
    for (const Json& rule : list) {
        // "command(git status)" leaves "git status". An entry without the prefix turns into empty
        // text, which lacks the closing parenthesis and is skipped.
        const auto rest = strip_prefix(trim(*as_text(rule)), "command(");
        if (const auto body = strip_suffix(rest.value_or(""), ")")) bodies.emplace_back(*body);
    }
}

/// Rules, taken apart like the commands that they are compared with.
class CompiledRules {
public:
    explicit CompiledRules(const std::vector<std::string>& bodies) {
        for (const std::string& body : bodies) {
            if (auto split = split_shell_command(body)) rules_.push_back(std::move(split->commands));
        }
    }

    [[nodiscard]] bool has_equal(const Commands& commands) const {
        return std::ranges::find(rules_, commands) != rules_.end();
    }

    /// A rule of one simple command covers every simple command that begins with its words.
    [[nodiscard]] bool covers(const Words& words) const {
        return std::ranges::any_of(rules_, [&](const Commands& rule) {
            // The search stops at the rule's end only if all its words matched. "git push" covers
            // "git push origin", but neither "git pull" nor a lone "git".
            return rule.size() == 1 && std::ranges::mismatch(rule[0], words).in1 == rule[0].end();
        });
    }

private:
    std::vector<Commands> rules_;
};

}  // namespace

void merge_rule_lists(AgyRules& rules, const Json& object) {
    merge_rule_list(rules.allow, member(object, "allow"));
    merge_rule_list(rules.deny, member(object, "deny"));
}

bool rules_settle(const AgyRules& rules, std::string_view command) {
    const std::optional<ShellSplit> split = split_shell_command(command);
    if (!split || split->commands.empty()) return false;
    const Commands& commands = split->commands;

    const CompiledRules deny(rules.deny);
    if (deny.has_equal(commands)) return true;
    // One denied part is enough to deny the whole command, whereas the allow rules below have to
    // cover every part.
    if (std::ranges::any_of(commands, [&](const Words& words) { return deny.covers(words); })) return true;

    const CompiledRules allow(rules.allow);
    if (allow.has_equal(commands)) return true;
    // A substitution can run something that the leading words don't show, so only the rule equal
    // to the whole command, tried above, may allow it.
    if (split->substitution) return false;
    return std::ranges::all_of(commands, [&](const Words& words) { return allow.covers(words); });
}

}  // namespace quillet::bridge
