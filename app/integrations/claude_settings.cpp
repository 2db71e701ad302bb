#include "app/integrations/claude_settings.hpp"

#include <algorithm>
#include <chrono>

#include "app/integrations/config_json.hpp"
#include "app/integrations/hook_command.hpp"
#include "app/integrations/hook_table.hpp"

namespace quillet::integrations {
namespace {

using namespace std::chrono_literals;

struct ClaudeEvent {
    std::string_view name;
    std::chrono::seconds timeout = 10s;
    /// Also counts as current while no phone is paired.
    std::optional<std::chrono::seconds> timeout_without_phone{};
};

constexpr ClaudeEvent kClaudeHookEvents[] = {
    {"SessionStart"},
    {"SessionEnd"},
    {"UserPromptSubmit"},
    {"PreToolUse"},
    {"PostToolUse"},
    {"PostToolUseFailure"},
    // Outlasts the 14,410 s for which the helper waits on a request that was handed to a phone.
    {"PermissionRequest", 14'430s, 120s},
    {"Notification"},
    {"Stop"},
    {"StopFailure"},
    {"SubagentStart"},
    {"SubagentStop"},
};

constexpr std::string_view kWrongType = "settings.json: {what} has an unexpected type — Quillet has not touched it.";
constexpr std::string_view kStatusLineArgument = "--statusline";

HookTable claude_table() {
    return {.bare_entries = false, .wrong_type = kWrongType};
}

std::string claude_hook_command(const Path& helper, std::string_view argument) {
    return quote_command(helper, QuoteStyle::bash, argument);
}

Json claude_hook_group(const Path& helper, std::string_view event, std::chrono::seconds timeout) {
    const Json entry{
        {"type", "command"}, {"command", claude_hook_command(helper, event)}, {"timeout", timeout.count()}};
    return {{"hooks", Json::array({entry})}};
}

bool event_current(const Json& groups, const ClaudeEvent& event, const Path& helper, bool phone_paired) {
    const auto is_own = [table = claude_table()](const Json& group) { return table.is_own(group); };
    if (!groups.is_array() || std::count_if(groups.begin(), groups.end(), is_own) != 1) return false;

    // Sorted, because the order of the keys means nothing to Claude Code, which rewrites this file too.
    const SortedJson found(*std::find_if(groups.begin(), groups.end(), is_own));
    const auto matches = [&](std::chrono::seconds timeout) {
        return found == SortedJson(claude_hook_group(helper, event.name, timeout));
    };
    return matches(event.timeout) ||
           (!phone_paired && event.timeout_without_phone && matches(*event.timeout_without_phone));
}

Result<void> install_status_line(Json& root, const Path& helper, const Translator& translator) {
    Json& line = *root.emplace("statusLine", Json::object()).first;
    if (!line.is_object()) return fail(translator.tr(kWrongType, {{"what", R"("statusLine")"}}));
    line.emplace("type", "command");
    line["command"] = claude_hook_command(helper, kStatusLineArgument);
    return {};
}

void remove_status_line(Json& root, const std::optional<Json>& previous) {
    if (!has_own_status_line(root)) return;
    if (previous) {
        root["statusLine"] = *previous;
    } else {
        root.erase("statusLine");
    }
}

}  // namespace

Editor claude_hooks_editor(const Path& helper, bool install, const Translator& translator) {
    const auto step = [helper, install, &translator](Json& root) -> Result<FileFate> {
        std::vector<EventHook> hooks;
        for (const ClaudeEvent& event : kClaudeHookEvents)
            hooks.push_back({event.name, claude_hook_group(helper, event.name, event.timeout)});
        const HookTable table = claude_table();
        RETURN_IF_ERROR(install ? table.install(root, hooks, translator) : table.remove(root, translator));
        return FileFate::keep;
    };
    return json_editor(std::string(kClaudeSettingsName), step, translator);
}

bool has_claude_hooks(const Json& root) {
    return claude_table().is_installed(root);
}

bool has_claude_hook(const Json& root, std::string_view event) {
    return claude_table().holds_own(member(member(root, "hooks"), event));
}

bool claude_hooks_current(const Json& root, const Path& helper, bool phone_paired) {
    const Json& events = member(root, "hooks");
    const auto is_current = [&](const ClaudeEvent& event) {
        return event_current(member(events, event.name), event, helper, phone_paired);
    };
    const auto is_hooked = [table = claude_table()](const Json& event) { return table.holds_own(event); };
    return std::ranges::all_of(kClaudeHookEvents, is_current) &&
           std::count_if(events.begin(), events.end(), is_hooked) == std::ssize(kClaudeHookEvents);
}

Editor status_line_editor(const Path& helper, bool install, std::optional<Json> previous,
                          const Translator& translator) {
    auto step = [helper, install, previous = std::move(previous), &translator](Json& root) -> Result<FileFate> {
        if (install) {
            RETURN_IF_ERROR(install_status_line(root, helper, translator));
        } else {
            remove_status_line(root, previous);
        }
        return FileFate::keep;
    };
    return json_editor(std::string(kClaudeSettingsName), std::move(step), translator);
}

bool has_own_status_line(const Json& root) {
    return text_at(member(root, "statusLine"), "command").contains(kHelperName);
}

bool status_line_current(const Json& root, const Path& helper) {
    return text_at(member(root, "statusLine"), "command") == claude_hook_command(helper, kStatusLineArgument);
}

}  // namespace quillet::integrations
