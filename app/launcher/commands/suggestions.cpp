#include "app/launcher/commands/suggestions.hpp"

#include <algorithm>
#include <array>

#include "base/json.hpp"
#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::launcher {
namespace {

/// Leaves room for "git pull".
constexpr std::size_t kMaxProjectCommands = 9;
constexpr std::size_t kMaxScriptNameBytes = 40;

constexpr auto kScriptOrder = std::to_array<std::string_view>({"dev", "start", "test", "build", "lint"});

struct FileCommand {
    std::string_view file;
    std::string_view command;
};

constexpr auto kPackageRunners = std::to_array<FileCommand>({
    {"pnpm-lock.yaml", "pnpm"},
    {"yarn.lock", "yarn"},
    {"bun.lockb", "bun run"},
    {"bun.lock", "bun run"},
});

constexpr auto kFixedSuggestions = std::to_array<FileCommand>({
    {"Cargo.toml", "cargo run"},
    {"Cargo.toml", "cargo test"},
    {"go.mod", "go run ."},
    {"go.mod", "go test ./..."},
    {"manage.py", "python manage.py runserver"},
    {"docker-compose.yml", "docker compose up"},
    {"docker-compose.yaml", "docker compose up"},
    {"compose.yml", "docker compose up"},
    {"compose.yaml", "docker compose up"},
});

/// The name comes from a file that anybody may have written, and goes into a command line unquoted.
bool is_script_name(std::string_view name) {
    const auto is_plain = [](char c) { return is_ascii_alnum(c) || std::string_view(":_.-").contains(c); };
    return !name.empty() && name.size() <= kMaxScriptNameBytes && !name.starts_with('-') &&
           std::ranges::all_of(name, is_plain);
}

std::ptrdiff_t suggestion_order(std::string_view name) {
    return std::ranges::find(kScriptOrder, name) - kScriptOrder.begin();
}

std::vector<std::string> script_names(std::string_view package_json) {
    while (without_bom(package_json).size() < package_json.size())
        package_json = without_bom(package_json);
    const Result<Json> package = read_json(package_json);
    if (!package) return {};
    const Json& scripts = member(*package, "scripts");
    if (!scripts.is_object()) return {};

    std::vector<std::string> names;
    for (const auto& script : scripts.items()) {
        if (is_script_name(script.key())) names.push_back(script.key());
    }
    std::ranges::stable_sort(names, {}, suggestion_order);
    return names;
}

}  // namespace

std::vector<std::string> suggest_commands(std::string_view package_json,
                                          const std::function<bool(std::string_view name)>& has) {
    const auto lock = std::ranges::find_if(kPackageRunners, has, &FileCommand::file);
    const std::string_view runner = lock == kPackageRunners.end() ? "npm run" : lock->command;

    std::vector<std::string> commands;
    for (const std::string& name : script_names(package_json))
        commands.push_back(join({runner, name}, " "));
    for (const auto& [file, command] : kFixedSuggestions) {
        if (std::ranges::find(commands, command) == commands.end() && has(file)) commands.emplace_back(command);
    }
    commands.resize(std::min(commands.size(), kMaxProjectCommands));
    if (has(".git")) commands.emplace_back("git pull");
    return commands;
}

}  // namespace quillet::launcher
