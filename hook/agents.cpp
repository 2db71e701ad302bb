/*
 * Answers questions about agents and their events by comparing strings, with no state.
 * canonical_event comes first: it turns an agent's own event name into the shared one, which is
 * the form that is_agy_pre_tool expects.
 */
#include "hook/agents.hpp"

#include <utility>

#include "base/text.hpp"

namespace quillet::hook {
namespace {

// Pairs of the agent's name and the shared one, matched exactly, including case. Several names may
// lead to one event. A shared name such as "Stop" needs no row, since canonical_event returns it
// unchanged.
constexpr std::pair<std::string_view, std::string_view> kEventNames[] = {
    {"notification", "Notification"},
    {"permissionRequest", "PermissionRequest"},
    {"AfterModel", "PostToolUse"},
    {"AfterTool", "PostToolUse"},
    {"PostInvocation", "PostToolUse"},
    {"postToolUse", "PostToolUse"},
    {"post_tool_use", "PostToolUse"},
    {"postToolUseFailure", "PostToolUseFailure"},
    {"BeforeTool", "PreToolUse"},
    {"BeforeToolSelection", "PreToolUse"},
    {"preToolUse", "PreToolUse"},
    {"pre_tool_use", "PreToolUse"},
    {"exit", "SessionEnd"},
    {"sessionEnd", "SessionEnd"},
    {"session_end", "SessionEnd"},
    {"sessionStart", "SessionStart"},
    {"session_start", "SessionStart"},
    {"startup", "SessionStart"},
    {"AfterAgent", "Stop"},
    {"agentStop", "Stop"},
    {"stop", "Stop"},
    {"subagentStart", "SubagentStart"},
    {"subagentStop", "SubagentStop"},
    {"BeforeAgent", "UserPromptSubmit"},
    {"PreInvocation", "UserPromptSubmit"},
    {"beforeSubmitPrompt", "UserPromptSubmit"},
    {"userPromptSubmitted", "UserPromptSubmit"},
    {"user_prompt_submit", "UserPromptSubmit"},
};

}  // namespace

std::string_view canonical_event(std::string_view name) {
    for (const auto& [theirs, ours] : kEventNames) {
        if (name == theirs) return ours;
    }
    // This view still points at the caller's text, unlike one from the table, so it must not
    // outlive `name`.
    return name;
}

bool is_claude(std::string_view agent) {
    return agent.empty() || agent == kClaudeDesktop;
}

bool waits_on_permission(std::string_view agent) {
    return is_claude(agent) || agent == "codex" || agent == "opencode" || agent == "copilot" || agent == "muse";
}

bool is_agy_pre_tool(std::string_view agent, std::string_view event) {
    // The agent's id matches in any case, the event only as written: "BeforeTool" must have become
    // "PreToolUse" by now.
    return equals_ignore_case(agent, "antigravity") && event == "PreToolUse";
}

bool expects_empty_object(std::string_view agent) {
    return agent == "muse" || agent == "gemini" || agent == "copilot" || agent == "antigravity";
}

}  // namespace quillet::hook
