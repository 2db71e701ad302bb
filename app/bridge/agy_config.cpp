/*
 * Decides from a message, the switch and Antigravity's files whether the user has to be asked
 * about a command. agy_decide takes the command out of the message, checks that the hook is ready,
 * and then gathers rules from the CLI settings, the global config and the projects that hold the
 * session's folder. The checks that need no disk come first, so a message of another agent, or a
 * switch that is off, costs no file access. Nothing is kept between calls.
 */
#include "app/bridge/agy_config.hpp"

#include "app/bridge/agy_folders.hpp"
#include "app/bridge/agy_rules.hpp"
#include "base/path.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::bridge {
namespace {

constexpr std::string_view kCliSettings = "antigravity-cli\\settings.json";
constexpr std::string_view kGlobalConfig = "config\\config.json";
constexpr std::string_view kHooks = "config\\hooks.json";
constexpr std::string_view kProjects = "config\\projects";
constexpr std::string_view kOutsideOfProject = "outside-of-project.json";

constexpr double kDefaultHookSeconds = 30;
constexpr double kNeededHookSeconds = 120;

/// Null, in which every look-up finds nothing, unless the file holds an object.
Json read_json_object(const AgyFiles& files, std::string_view path) {
    Result<Json> document = read_json(without_bom(files.read(path)));
    return document && document->is_object() ? *std::move(document) : Json();
}

Json read_project(const AgyFiles& files, std::string_view name) {
    return read_json_object(files, (Path(kProjects) / name).text());
}

/// Empty when the member is no array.
const Json& list_at(const Json& object, std::string_view key) {
    static const Json none = Json::array();
    const Json& list = member(object, key);
    return list.is_array() ? list : none;
}

const Json& project_grants(const Json& project) {
    // The grants may sit one level deeper, under a second member of the same name. The inner
    // object wins when there is one.
    const Json& grants = member(project, "permissionGrants");
    const Json& nested = member(grants, "permissionGrants");
    return nested.is_object() ? nested : grants;
}

bool is_project_of(const Json& project, std::string_view session_folder) {
    for (const Json& resource : list_at(member(project, "projectResources"), "resources")) {
        const std::optional<std::string> folder = workspace_folders(resource);
        if (folder && project_holds(*folder, session_folder)) return true;
    }
    return false;
}

// The rules of every project that holds the folder add up: with projects at C:/a and C:/a/b, a
// session in C:/a/b/c gets the rules of both. The file for work outside of projects is passed over
// in the loop and serves only when no project matched.
void merge_project_rules(AgyRules& rules, const AgyFiles& files, std::string_view session_folder) {
    bool matched = false;
    for (const std::string& name : files.list(kProjects)) {
        if (Path(name).extension() != "json" || name == kOutsideOfProject) continue;
        const Json project = read_project(files, name);
        if (!is_project_of(project, session_folder)) continue;
        merge_rule_lists(rules, project_grants(project));
        matched = true;
    }
    if (!matched) merge_rule_lists(rules, project_grants(read_project(files, kOutsideOfProject)));
}

AgyRules gather_rules(const AgyFiles& files, std::string_view session_folder) {
    AgyRules rules;
    merge_rule_lists(rules, member(read_json_object(files, kCliSettings), "permissions"));
    const Json config = read_json_object(files, kGlobalConfig);
    merge_rule_lists(rules, member(member(config, "userSettings"), "globalPermissionGrants"));
    merge_project_rules(rules, files, session_folder);
    return rules;
}

/// Empty for another agent, another tool, and a command of which the user could be shown only a part.
std::string_view command_to_run(const Json& message) {
    if (text_at(message, "quillet_agent") != "antigravity") return {};
    const std::string_view tool = text_at(message, "tool_name");
    // The tool's name may carry a prefix that ends with a colon: "x:run_command" is accepted,
    // "my_run_command" is not.
    if (tool != "run_command" && !tool.ends_with(":run_command")) return {};
    if (as_flag(member(message, "quillet_command_cut")) == true) return {};
    return trim(text_at(member(message, "tool_input"), "command"));
}

/// The seconds that Antigravity gives our pre-tool hook; nothing when that hook is not installed.
std::optional<double> agy_hook_entry(const AgyFiles& files) {
    const Json document = read_json_object(files, kHooks);
    for (const Json& group : list_at(member(document, "quillet"), "PreToolUse")) {
        for (const Json& hook : list_at(group, "hooks")) {
            // The first hook that mentions our program decides, and later ones are not looked at.
            if (!text_at(hook, "command").contains("quillet-hook")) continue;
            return as_number(member(hook, "timeout")).value_or(kDefaultHookSeconds);
        }
    }
    return std::nullopt;
}

}  // namespace

bool agy_hooks_ready(const AgyFiles& files) {
    // A missing hook gives an empty optional, which compares as less than any number and so is not
    // ready. A hook without a timeout counts as 30 seconds and falls short of 120 too.
    return agy_hook_entry(files) >= kNeededHookSeconds;
}

std::optional<AgyAsk> agy_decide(const Json& message, bool enabled, const AgyFiles& files) {
    const std::string_view command = command_to_run(message);
    if (!enabled || command.empty() || !agy_hooks_ready(files)) return std::nullopt;
    if (rules_settle(gather_rules(files, text_at(message, "cwd")), command)) return std::nullopt;
    // Copied, because the command is only a view and the answer may outlive the message.
    return AgyAsk{std::string(command)};
}

}  // namespace quillet::bridge
