#include "app/integrations/agent_hooks.hpp"

#include <chrono>

#include <fmt/format.h>

#include "app/integrations/config_json.hpp"
#include "app/integrations/hook_command.hpp"
#include "app/integrations/hook_table.hpp"

namespace quillet::integrations {
namespace {

using namespace std::chrono_literals;

struct Event {
    std::string_view key;
    std::chrono::seconds timeout{};
    /// What the helper is told that the event is called, where that is not the key.
    std::string_view argument{};
};

constexpr Event kGeminiEvents[] = {
    {"SessionStart", 10s},
    {"SessionEnd", 10s},
    {"BeforeTool", 5s, "PreToolUse"},
    {"AfterTool", 5s, "PostToolUse"},
    {"BeforeAgent", 5s, "UserPromptSubmit"},
    {"AfterAgent", 5s, "Stop"},
};
/// The island answers Antigravity's approvals only while PreToolUse may take 120 s or more.
constexpr Event kAntigravityEvents[] = {
    {"PreToolUse", 120s}, {"PostToolUse", 10s}, {"PreInvocation", 10s}, {"PostInvocation", 10s}, {"Stop", 10s},
};
constexpr Event kCursorEvents[] = {
    {"sessionStart"},       {"sessionEnd"}, {"beforeSubmitPrompt"}, {"preToolUse"}, {"postToolUse"},
    {"postToolUseFailure"}, {"stop"},
};
constexpr Event kCodexEvents[] = {
    {"SessionStart", 10s},       {"UserPromptSubmit", 10s}, {"PreToolUse", 10s},
    {"PermissionRequest", 120s}, {"PostToolUse", 10s},      {"Stop", 10s},
    {"SubagentStart", 10s},      {"SubagentStop", 10s},     {"Interrupt", 3s},
    {"SessionEnd", 3s},
};
/// A tool that fails calls postToolUseFailure in place of postToolUse.
constexpr Event kCopilotEvents[] = {
    {"sessionStart", 10s},       {"userPromptSubmitted", 10s}, {"preToolUse", 10s},
    {"permissionRequest", 120s}, {"postToolUse", 10s},         {"postToolUseFailure", 10s},
    {"agentStop", 10s},          {"sessionEnd", 3s},           {"notification", 10s},
};
constexpr Event kMuseEvents[] = {
    {"SessionStart", 10s},       {"UserPromptSubmit", 5s}, {"PreToolUse", 5s},
    {"PermissionRequest", 120s}, {"PostToolUse", 5s},      {"Stop", 5s},
    {"SessionEnd", 3s},
};

/// Antigravity's file has no shared "hooks": each program keeps its events under a name of its own.
constexpr const char* kAntigravityGroup = "quillet";

std::string agent_argument(const Agent& agent) {
    return fmt::format("--agent {}", agent.id);
}

/// Builds one agent's command lines.
struct Commands {
    const Path& helper;
    std::string agent_argument;

    [[nodiscard]] std::string without_event() const { return quote_command(helper, QuoteStyle::plain, agent_argument); }

    [[nodiscard]] std::string with_event(const Event& event, QuoteStyle style = QuoteStyle::plain) const {
        const std::string_view name = event.argument.empty() ? event.key : event.argument;
        return quote_command(helper, style, fmt::format("{} {}", agent_argument, name));
    }
};

/// The time-out is written in the unit in which it is given.
Json command_entry(const std::string& command, auto timeout) {
    return {{"type", "command"}, {"command", command}, {"timeout", timeout.count()}};
}

Json matcher_group(const Json& entry) {
    return {{"matcher", "*"}, {"hooks", Json::array({entry})}};
}

Json gemini_element(const Commands& commands, const Event& event) {
    const std::string command = commands.with_event(event, QuoteStyle::powershell);
    return matcher_group(command_entry(command, std::chrono::milliseconds(event.timeout)));
}

Json antigravity_element(const Commands& commands, const Event& event) {
    const Json entry = command_entry(commands.with_event(event), event.timeout);
    return event.key.ends_with("ToolUse") ? matcher_group(entry) : entry;
}

Json cursor_element(const Commands& commands, const Event&) {
    return {{"command", commands.without_event()}};
}

Json codex_element(const Commands& commands, const Event& event) {
    Json entry = command_entry(commands.without_event(), event.timeout);
    if (event.key == "PermissionRequest") entry["statusMessage"] = "Waiting for your answer in the island (Quillet)";
    return {{"hooks", Json::array({entry})}};
}

Json copilot_element(const Commands& commands, const Event& event) {
    return {
        {"type", "command"},
        {"bash", commands.with_event(event, QuoteStyle::bash)},
        {"timeoutSec", event.timeout.count()},
        {"powershell", commands.with_event(event, QuoteStyle::powershell)},
    };
}

Json muse_element(const Commands& commands, const Event& event) {
    return matcher_group(command_entry(commands.with_event(event), std::chrono::milliseconds(event.timeout)));
}

struct Dialect {
    AgentKind kind;
    std::span<const Event> events;
    Json (*element)(const Commands&, const Event&);
};

constexpr Dialect kDialects[] = {
    {AgentKind::gemini, kGeminiEvents, gemini_element},
    {AgentKind::antigravity, kAntigravityEvents, antigravity_element},
    {AgentKind::cursor, kCursorEvents, cursor_element},
    {AgentKind::codex, kCodexEvents, codex_element},
    {AgentKind::copilot, kCopilotEvents, copilot_element},
    {AgentKind::muse, kMuseEvents, muse_element},
};

std::vector<EventHook> hooks_for(const Agent& agent, const Path& helper) {
    const Commands commands{helper, agent_argument(agent)};
    std::vector<EventHook> hooks;
    for (const Dialect& dialect : kDialects) {
        if (dialect.kind != agent.kind) continue;
        for (const Event& event : dialect.events)
            hooks.push_back({event.key, dialect.element(commands, event)});
    }
    return hooks;
}

HookTable table_for(const Agent& agent) {
    if (agent.kind != AgentKind::copilot) return {.marker = agent_argument(agent)};
    return {.marker = agent_argument(agent), .command_keys = {"bash", "powershell", "command"}, .groups = false};
}

Result<FileFate> install_antigravity(Json& root, const Agent& agent, const Path& helper, const Translator& translator) {
    if (root.contains(kAntigravityGroup) && !has_agent_hooks(agent, root)) {
        return fail(translator.tr(
            R"(A hook group named "quillet" that Quillet did not write is already there — Quillet has not touched it.)"));
    }
    Json& group = root[kAntigravityGroup] = Json::object();
    for (const EventHook& hook : hooks_for(agent, helper))
        group[std::string(hook.event)] = Json::array({hook.element});
    return FileFate::keep;
}

Result<FileFate> install_hooks(Json& root, const Agent& agent, const Path& helper, const Translator& translator) {
    if (agent.kind == AgentKind::antigravity) return install_antigravity(root, agent, helper, translator);

    const bool was_empty = root.empty();
    RETURN_IF_ERROR(table_for(agent).install(root, hooks_for(agent, helper), translator));
    if (agent.kind == AgentKind::muse && was_empty) root["schema_version"] = 1;
    if (agent.kind == AgentKind::cursor) root.emplace("version", 1);
    if (agent.kind == AgentKind::copilot) root["version"] = 1;
    return FileFate::keep;
}

Result<FileFate> remove_hooks(Json& root, const Agent& agent, const Translator& translator) {
    if (agent.kind == AgentKind::antigravity) {
        if (has_agent_hooks(agent, root)) root.erase(kAntigravityGroup);
        return FileFate::keep;
    }
    RETURN_IF_ERROR(table_for(agent).remove(root, translator));
    // Only Copilot's file is one of our own making.
    const bool spent = agent.kind == AgentKind::copilot && root.size() == root.count("version");
    return spent ? FileFate::remove : FileFate::keep;
}

}  // namespace

Editor agent_hooks_editor(const Agent& agent, const Path& file, const Path& helper, bool install,
                          const Translator& translator) {
    const auto step = [agent, helper, install, &translator](Json& root) {
        return install ? install_hooks(root, agent, helper, translator) : remove_hooks(root, agent, translator);
    };
    return json_editor(file.text(), step, translator);
}

bool has_agent_hooks(const Agent& agent, const Json& root) {
    if (agent.kind != AgentKind::antigravity) return table_for(agent).is_installed(root);
    const std::string group = write_json(member(root, kAntigravityGroup));
    return group.contains(kHelperName) && group.contains(agent_argument(agent));
}

}  // namespace quillet::integrations
