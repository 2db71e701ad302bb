#include "app/platform/terminal.hpp"

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "base/text.hpp"

namespace quillet {
namespace {

std::string escape_separators(std::string_view argument) {
    return replace_all(argument, ";", R"(\;)");
}

}  // namespace

bool is_folder(std::string_view path) {
    const Path folder(path);
    return folder.is_absolute() && is_directory(folder);
}

bool is_shell_folder(std::string_view path) {
    const bool has_drive =
        path.size() >= 3 && is_ascii_alpha(path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return has_drive && is_folder(path);
}

std::optional<Path> find_windows_terminal() {
    if (auto on_path = find_program("wt")) return on_path;
    const std::optional<std::string> local = env_var("LOCALAPPDATA");
    if (!local) return std::nullopt;
    Path alias = Path(*local) / R"(Microsoft\WindowsApps\wt.exe)";
    if (!exists(alias)) return std::nullopt;
    return alias;
}

ChildSpec in_windows_terminal(const Path& terminal, std::string_view folder, const std::vector<std::string>& command) {
    ChildSpec spec{
        .program = terminal.text(), .args = {"-d", escape_separators(folder)}, .folder = std::string(folder)};
    for (const std::string& word : command)
        spec.args.push_back(escape_separators(word));
    return spec;
}

ChildSpec terminal_command_line(const std::optional<Path>& terminal, std::string_view folder,
                                std::string_view command) {
    // The terminal would look for a bare name in the project's folder too.
    const Path shell = system_program("cmd.exe");
    if (terminal) return in_windows_terminal(*terminal, folder, {shell.text(), "/k", std::string(command)});
    return {.program = "cmd.exe", .verbatim_tail = "/k \"" + std::string(command) + '"', .folder = std::string(folder)};
}

}  // namespace quillet
