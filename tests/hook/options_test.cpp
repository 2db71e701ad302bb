/*
 * Checks how the hook's command line is split into agent and event, and which agent names, with
 * their versions, get the new stop form.
 */
#include "hook/options.hpp"

namespace quillet::hook {
namespace {

using Arguments = std::vector<std::string>;

TEST(HookOptions, TheLastAgentAndTheFirstEventCount) {
    // A last --agent without a value voids the whole result, even the codex before it. An empty
    // event is passed over for the next.
    const std::pair<Arguments, HookArgs> cases[] = {
        {{}, {}},
        {{"--agent", "codex", "Stop"}, {"codex", "Stop"}},
        {{"Stop", "--agent", "codex", "--agent", "muse"}, {"muse", "Stop"}},
        {{"--agent", "codex", "--agent"}, {}},
        {{"--agent", "--agent", "Stop"}, {"--agent", "Stop"}},
        {{"", "PreToolUse", "Stop"}, {"", "PreToolUse"}},
    };
    for (const auto& [arguments, expected] : cases) {
        EXPECT_EQ(parse_hook_args(arguments), expected) << testing::PrintToString(arguments);
        EXPECT_FALSE(wants_statusline(arguments));
    }
    EXPECT_TRUE(wants_statusline(Arguments{"--agent", "--statusline"}));
}

TEST(HookOptions, TheNewStopFormDependsOnTheAgentsVersion) {
    for (const char* name :
         {"claude-code/2.1.163", "claude-code 2.2.0", "claude-code_2-1-163-beta.4", "claude-code3"}) {
        EXPECT_TRUE(has_new_stop_form(name)) << name;
    }
    // Parts compare as numbers, so 2.1.99 is below 2.1.163; a missing version, other capitals or
    // an oversized number give false.
    for (const char* name : {"", "claude-code", "claude-code/2.1.162", "claude-code/2.1.99", "claude-code/1.9.999",
                             "Claude-code/3.0.0", "claude-code/99999999999.0.0"}) {
        EXPECT_FALSE(has_new_stop_form(name)) << name;
    }
}

}  // namespace
}  // namespace quillet::hook
