#include "hook/message.hpp"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "base/text.hpp"
#include "base/utf8.hpp"
#include "hook/agents.hpp"
#include "hook/string_cut.hpp"

namespace quillet::hook {
namespace {

using NamePair = std::pair<std::string_view, std::string_view>;

/// Keys, and the variables that fill them: by these Quillet finds the terminal that the agent runs in.
constexpr NamePair kTerminalVariables[] = {
    {"term_program", "TERM_PROGRAM"},        {"wt_session", "WT_SESSION"},
    {"term_session_id", "TERM_SESSION_ID"},  {"vscode_pid", "VSCODE_PID"},
    {"session_pid", "CLAUDE_CODE_SSE_PORT"}, {"herdr_pane", "HERDR_PANE_ID"},
    {"herdr_bin", "HERDR_BIN_PATH"},         {"wsl_distro", "WSL_DISTRO_NAME"},
};

/// A tool's arguments that the island reads, in the snake_case of most agents, as the others spell them:
/// Antigravity's "toolCall" arguments in PascalCase, OpenCode's in camelCase. Each copy sits beside its source.
struct ArgumentCopy {
    std::string_view theirs;
    std::string_view ours;
    /// Antigravity runs what its PascalCase key says, so that copy takes the place of a snake_case one. A camelCase
    /// key never does: an agent that writes a key both ways keeps the one it wrote in snake_case.
    bool pascal_case;
};

constexpr ArgumentCopy kArgumentCopies[] = {
    {"CommandLine", "command", true},
    {"FilePath", "file_path", true},
    {"Path", "path", true},
    {"Url", "url", true},
    {"Query", "query", true},
    {"Pattern", "pattern", true},
    {"filePath", "file_path", false},
    {"oldString", "old_string", false},
    {"newString", "new_string", false},
};

constexpr std::string_view kDroppedKeys[] = {"tool_response", "tool_output", "transcript_path",
                                             "permission_suggestions"};

std::string_view first_nonempty(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) {
        if (!text.empty()) return text;
    }
    return {};
}

/// Leaves the key alone when every source is empty.
void set_from(SortedJson& message, std::string_view key, std::initializer_list<std::string_view> sources) {
    if (const std::string_view text = first_nonempty(sources); !text.empty()) message[key] = std::string(text);
}

std::string_view first_element_text(const SortedJson& list) {
    return list.is_array() && !list.empty() ? as_text(list.front()).value_or("") : "";
}

std::string agent_id(const HookArgs& args, const Environment& environment) {
    if (args.agent.empty() && environment("CLAUDE_CODE_ENTRYPOINT") == kClaudeDesktop) {
        return std::string(kClaudeDesktop);
    }
    return args.agent;
}

/// What went wrong, when a finished tool's response says that it failed, as Gemini CLI's AfterTool does. The rest of
/// the response stays behind: it may hold the whole file that the tool read.
std::optional<std::string> tool_error(const SortedJson& message) {
    const SortedJson& error = member(member(message, "tool_response"), "error");
    if (const auto text = as_text(error); text && !text->empty()) return std::string(*text);
    if (!error.is_object()) return std::nullopt;
    return std::string(first_nonempty({text_at(error, "message"), text_at(error, "type")}));
}

std::string event_name(const SortedJson& message, const HookArgs& args) {
    const std::string_view event = canonical_event(first_nonempty({text_at(message, "hook_event_name"), args.event}));
    if (event == "Stop" && text_at(message, "status") == "error") return "StopFailure";
    if (event == "PostToolUse" && tool_error(message)) return "PostToolUseFailure";
    return std::string(event);
}

bool runs_in_cursor(const Environment& environment) {
    if (!variable_text(environment, "CURSOR_TRACE_ID").empty()) return true;
    const std::string editor = variable_text(environment, "VSCODE_GIT_ASKPASS_NODE");
    return starts_with_ignore_case(editor.substr(editor.find_last_of("/\\") + 1), "cursor");
}

void add_terminal(SortedJson& message, const Environment& environment) {
    if (!message.contains("term_editor") && runs_in_cursor(environment)) message["term_editor"] = "cursor";
    for (const auto& [key, variable] : kTerminalVariables) {
        if (!message.contains(key)) message[key] = variable_text(environment, variable);
    }
}

/// Arguments given as an object, or as the JSON text of one.
std::optional<SortedJson> arguments_object(const SortedJson& arguments) {
    if (arguments.is_object()) return std::make_optional(arguments);
    if (const auto text = as_text(arguments)) {
        auto parsed = read_sorted_json(*text);
        if (parsed && parsed->is_object()) return std::make_optional(*std::move(parsed));
    }
    return std::nullopt;
}

struct FoundInput {
    SortedJson input;
    bool from_tool_call = false;
};

std::optional<FoundInput> find_tool_input(const SortedJson& message) {
    if (auto input = arguments_object(member(message, "toolArgs"))) return FoundInput{*std::move(input)};

    const SortedJson& arguments = member(member(message, "toolCall"), "args");
    if (arguments.is_object()) return FoundInput{arguments, true};

    // Copilot CLI names a permission request's arguments so, where its other events say "toolArgs".
    if (auto input = arguments_object(member(message, "toolInput"))) return FoundInput{*std::move(input)};
    return std::nullopt;
}

/// The keys by which the island finds the file of a tool, the first that it finds being the file.
constexpr std::string_view kFileKeys[] = {"file_path", "path", "notebook_path"};

/// Whether a camelCase key may be copied: not where the input already says what the copy would. A file named beside
/// it under another key is the one that the tool takes, and a copy would stand before it.
bool copy_is_new(const SortedJson& input, std::string_view ours) {
    if (ours != "file_path") return !input.contains(ours);
    return std::ranges::none_of(kFileKeys, [&](std::string_view key) { return input.contains(key); });
}

/// Antigravity's PascalCase keys are its "toolCall" arguments' alone; camelCase ones are copied in any tool input.
void add_argument_copies(SortedJson& input, bool from_tool_call) {
    if (!input.is_object()) return;
    for (const auto& [theirs, ours, pascal_case] : kArgumentCopies) {
        if (!input.contains(theirs)) continue;
        if (pascal_case ? from_tool_call : copy_is_new(input, ours)) input[ours] = SortedJson(member(input, theirs));
    }
}

void add_tool(SortedJson& message) {
    if (!message.contains("tool_name")) {
        set_from(
            message, "tool_name",
            {text_at(message, "toolName"), text_at(member(message, "toolCall"), "name"), text_at(message, "tool")});
    }
    if (message.contains("tool_input")) return add_argument_copies(message["tool_input"], false);
    if (auto found = find_tool_input(message)) {
        add_argument_copies(found->input, found->from_tool_call);
        message["tool_input"] = std::move(found->input);
    }
}

void add_session(SortedJson& message, std::string_view process_folder, const Environment& environment) {
    set_from(message, "session_id",
             {text_at(message, "session_id"), text_at(message, "conversationId"), text_at(message, "conversation_id"),
              text_at(message, "sessionId"), text_at(message, "GEMINI_SESSION_ID"),
              variable_text(environment, "GEMINI_SESSION_ID")});
    set_from(
        message, "cwd",
        {text_at(message, "cwd"), text_at(message, "workdir"), first_element_text(member(message, "workspacePaths")),
         first_element_text(member(message, "workspace_roots")), process_folder});
}

void mark_agy_pre_tool(SortedJson& message) {
    message["quillet_kind"] = "agy_pre_tool";
    const std::string_view command = text_at(member(message, "tool_input"), "command");
    if (command.size() > kStringLimitBytes) message["quillet_command_cut"] = true;
}

SortedJson find_always_suggestion(const SortedJson& suggestions) {
    if (!suggestions.is_array()) return nullptr;
    for (const SortedJson& suggestion : suggestions) {
        const SortedJson& rules = member(suggestion, "rules");
        const bool allows = text_at(suggestion, "type") == "addRules" && text_at(suggestion, "behavior") == "allow";
        if (allows && rules.is_array() && !rules.empty()) return suggestion;
    }
    return nullptr;
}

/// As the agent's settings spell them: "Read", "Bash(npm test)".
SortedJson format_rules(const SortedJson& rules) {
    SortedJson texts = SortedJson::array();
    for (const SortedJson& rule : rules) {
        const auto tool = as_text(member(rule, "toolName"));
        if (!tool) continue;
        std::string text(*tool);
        if (const auto content = as_text(member(rule, "ruleContent"))) text.append("(").append(*content).append(")");
        texts.push_back(std::move(text));
    }
    return texts;
}

void offer_always(SortedJson& message, const SortedJson& suggestion) {
    SortedJson offer;
    offer["destination"] = member(suggestion, "destination");
    offer["rules"] = format_rules(member(suggestion, "rules"));
    message["quillet_always"] = std::move(offer);
}

/// The tools whose finished changes the island counts: Claude Code's, then Copilot CLI's, OpenCode's and Gemini CLI's.
constexpr std::string_view kEditTools[] = {"Edit",   "MultiEdit", "Write",      "edit",
                                           "create", "write",     "write_file", "replace"};

/// The keys of the texts that a finished change gets room for, so that the island can count its lines; none where the
/// message reports no finished change. Codex's patch is its `command`; a shell's `command` is cut like any string.
std::span<const std::string_view> change_text_keys(const SortedJson& message, std::string_view event) {
    if (event != "PostToolUse" || !message.contains("tool_input")) return {};
    const std::string_view tool = text_at(message, "tool_name");
    if (std::ranges::find(kEditTools, tool) != std::end(kEditTools)) return kEditTextKeys;
    if (tool == "apply_patch") return kPatchTextKeys;
    return {};
}

void cut_message(SortedJson& message, std::string_view event) {
    // The island must not present a part of a command as the whole that the user allows.
    if (event == kPermissionRequest && has_long_string(member(message, "tool_input"))) message["quillet_cut"] = true;
    const std::span<const std::string_view> text_keys = change_text_keys(message, event);
    if (text_keys.empty()) return cut_all_strings(message);

    SortedJson input = std::exchange(message["tool_input"], nullptr);
    cut_all_strings(message);
    DiffBudget budget;
    cut_diff_strings(input, budget, text_keys);
    message["tool_input"] = std::move(input);
    if (budget.truncated) message["quillet_diff_truncated"] = true;
}

}  // namespace

std::optional<NormalizedHook> normalize_payload(std::string_view input, const HookArgs& args,
                                                std::string_view process_folder, const Environment& environment) {
    Result<SortedJson> payload = read_sorted_json(without_bom(input));
    if (!payload || !payload->is_object()) return std::nullopt;
    SortedJson& message = *payload;

    const std::string agent = agent_id(args, environment);
    NormalizedHook hook{.event = event_name(message, args)};
    if (!agent.empty()) message["quillet_agent"] = agent;
    message["hook_event_name"] = hook.event;
    // Of a failure, only what went wrong stays: the response goes with the other dropped keys.
    if (hook.event == "PostToolUseFailure" && !message.contains("error")) {
        if (auto error = tool_error(message)) message["error"] = *std::move(error);
    }
    add_tool(message);
    add_session(message, process_folder, environment);
    add_terminal(message, environment);

    if (is_agy_pre_tool(agent, hook.event)) mark_agy_pre_tool(message);
    if (text_at(message, "tool_name") == "AskUserQuestion") hook.question_input = member(message, "tool_input");
    if (is_claude(agent) && hook.event == kPermissionRequest) {
        hook.always_suggestion = find_always_suggestion(member(message, "permission_suggestions"));
        if (!hook.always_suggestion.is_null()) offer_always(message, hook.always_suggestion);
    }
    hook.takes_next = is_claude(agent) && hook.event == "Stop" && message.contains("stop_hook_active");
    if (hook.takes_next) message["quillet_takes_next"] = true;

    for (const std::string_view key : kDroppedKeys)
        message.erase(key);
    cut_message(message, hook.event);
    hook.line = write_json(message) + '\n';
    return hook;
}

std::string with_parents(std::string line, std::span<const std::uint32_t> process_ids) {
    if (process_ids.empty() || !line.starts_with('{') || line.starts_with("{}")) return line;
    std::vector<std::string> numbers;
    for (const std::uint32_t id : process_ids)
        numbers.push_back(std::to_string(id));
    line.insert(1, "\"quillet_parents\":[" + join(numbers, ", ") + "],");
    return line;
}

}  // namespace quillet::hook
