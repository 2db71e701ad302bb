/*
 * Splits a command line, writes its words back in single quotes and splits that again, which must
 * give the same commands. A rule made of the line itself must settle that line, but not a longer
 * one with another command behind it.
 */
#include "app/bridge/agy_rules.hpp"
#include "app/bridge/shell_split.hpp"
#include "base/fatal.hpp"
#include "base/text.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {
namespace {

using namespace bridge;

/// The same commands with every word in single quotes.
std::string requoted(const ShellSplit& split) {
    std::string line;
    for (const Words& words : split.commands) {
        ensure(!words.empty(), "a command has no words");
        // A quote cannot stand inside single quotes, so each one closes the string, adds an
        // escaped quote and reopens it: `it's` becomes `'it'\''s'`.
        for (const std::string& word : words)
            line += "'" + replace_all(word, "'", "'\\''") + "' ";
        line += ';';
    }
    return line;
}

}  // namespace

void fuzz_one(std::string_view input) {
    const std::optional<ShellSplit> split = split_shell_command(input);
    const AgyRules itself{.allow = {std::string(input)}};
    ensure(!rules_settle({}, input), "a command is settled without any rule");
    ensure(rules_settle(itself, input) == (split && !split->commands.empty()), "a rule does not equal itself");
    if (!split) return;

    const std::string line = requoted(*split);
    const std::optional<ShellSplit> again = split_shell_command(line);
    ensure(again && again->commands == split->commands, "quoted words come back changed");
    ensure(!again->substitution, "a substitution is seen inside single quotes");

    // The one exception is the input `unlisted`, where the appended command equals the rule.
    const bool covers_it = split->commands == std::vector<Words>{{"unlisted"}};
    ensure(rules_settle(itself, line + "unlisted") == covers_it, "an appended command rides on the rule");
}

}  // namespace quillet
