#include "hook/statusline.hpp"

#include <algorithm>
#include <vector>

#include "base/command_line.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"
#include "hook/string_cut.hpp"

namespace quillet::hook {
namespace {

constexpr std::string_view kPreviousFileName = "statusline-previous.json";

/// Variables, and where Git's installer puts bash below them.
constexpr std::pair<std::string_view, std::string_view> kGitInstallations[] = {
    {"ProgramW6432", R"(Git\bin\bash.exe)"},
    {"ProgramFiles", R"(Git\bin\bash.exe)"},
    {"ProgramFiles(x86)", R"(Git\bin\bash.exe)"},
    {"LOCALAPPDATA", R"(Programs\Git\bin\bash.exe)"},
};

/// Without the relative ones: the current folder is a project that the user opened, and may hold any bash.exe.
std::vector<Path> search_folders(const Environment& environment) {
    std::vector<Path> folders;
    for (const std::string& entry : split_search_path(environment("PATH").value_or(std::string()))) {
        if (Path folder(entry); folder.is_absolute()) folders.push_back(std::move(folder));
    }
    return folders;
}

/// The bash.exe in these folders starts a Linux distribution, where the command's paths mean nothing.
bool belongs_to_windows(const Path& folder) {
    return std::ranges::any_of(folder.components(), [](std::string_view name) {
        return equals_ignore_case(name, "system32") || equals_ignore_case(name, "windowsapps");
    });
}

std::vector<Path> bash_candidates(const Environment& environment, const PathExists& exists) {
    const std::vector<Path> folders = search_folders(environment);
    std::vector<Path> candidates;
    for (const Path& folder : folders) {
        // git.exe lies in Git\cmd or in Git\mingw64\bin.
        const std::optional<Path> parent = folder.parent();
        if (!parent || !exists(folder / "git.exe")) continue;
        candidates.push_back(*parent / R"(bin\bash.exe)");
        if (const auto grandparent = parent->parent()) candidates.push_back(*grandparent / R"(bin\bash.exe)");
    }
    for (const auto& [variable, below] : kGitInstallations) {
        const Path root(environment(variable).value_or(std::string()));
        if (!root.empty()) candidates.push_back(root / below);
    }
    for (const Path& folder : folders) {
        if (!belongs_to_windows(folder)) candidates.push_back(folder / "bash.exe");
    }
    return candidates;
}

}  // namespace

std::optional<std::string> statusline_message(std::string_view input) {
    const Result<SortedJson> status = read_sorted_json(input);
    if (!status || !member(*status, "rate_limits").is_object()) return std::nullopt;
    SortedJson message;
    message["hook_event_name"] = "StatusLine";
    message["rate_limits"] = member(*status, "rate_limits");
    message["session_id"] = member(*status, "session_id");
    cut_all_strings(message);
    return write_json(message) + '\n';
}

Path previous_statusline_file(const Path& helper, const PathExists& exists) {
    const Path folder = helper.parent().value_or(Path());
    const std::optional<Path> above = folder.parent();
    return (above && exists(*above / kPreviousFileName) ? *above : folder) / kPreviousFileName;
}

std::optional<std::string> previous_command(std::string_view file_text) {
    const Result<SortedJson> previous = read_sorted_json(file_text);
    const std::string_view command = previous ? text_at(*previous, "command") : "";
    if (trim(command).empty()) return std::nullopt;
    return std::string(command);
}

std::optional<Path> find_bash(const Environment& environment, const PathExists& exists) {
    if (Path chosen(environment("CLAUDE_CODE_GIT_BASH_PATH").value_or(std::string())); !chosen.empty()) return chosen;
    for (const Path& candidate : bash_candidates(environment, exists)) {
        if (exists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace quillet::hook
