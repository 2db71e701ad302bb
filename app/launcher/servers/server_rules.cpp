#include "app/launcher/servers/server_rules.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/path.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {
namespace {

constexpr auto kDevRuntimes =
    std::to_array<std::string_view>({"node",  "bun",   "deno",    "python",  "python3", "pythonw",  "py",        "ruby",
                                     "php",   "java",  "dotnet",  "go",      "uvicorn", "gunicorn", "hypercorn", "hugo",
                                     "caddy", "nginx", "workerd", "esbuild", "air",     "erl",      "beam.smp"});
constexpr auto kDevBuildMarkers =
    std::to_array<std::string_view>({R"(\target\debug\)", R"(\target\release\)", R"(\bin\debug\)", R"(\bin\release\)",
                                     R"(\go-build)", R"(\node_modules\)", R"(\.venv\)"});
constexpr auto kShellPrograms = std::to_array<std::string_view>({"cmd.exe", "conhost.exe", "sh.exe", "bash.exe"});
constexpr auto kAgentCliMarkers =
    std::to_array<std::string_view>({"claude-code", R"(@openai\codex)", "@openai/codex", "gemini-cli"});
constexpr auto kSystemFolderVariables =
    std::to_array<std::string_view>({"SystemRoot", "ProgramFiles", "ProgramFiles(x86)", "ProgramData"});

constexpr Port kFirstDebuggerPort = 9229;
constexpr Port kLastDebuggerPort = 9250;
constexpr Port kFirstEphemeralPort = 49152;

constexpr int kMaxPortPolls = 20;
constexpr std::chrono::milliseconds kPortPollPause{100};

bool is_one_of(std::string_view text, std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view name) { return equals_ignore_case(text, name); });
}

bool holds_one_of(std::string_view text, std::span<const std::string_view> markers) {
    return std::ranges::any_of(markers, [&](std::string_view marker) { return contains_ignore_case(text, marker); });
}

/// In lower case and with one closing backslash, so that a prefix is made of whole components.
std::string comparable_folder(std::string_view folder) {
    return to_lower(trim_ascii_end(folder, "\\")) + '\\';
}

bool is_side_port(Port port) {
    return (port >= kFirstDebuggerPort && port <= kLastDebuggerPort) || port >= kFirstEphemeralPort;
}

}  // namespace

std::string ServerEntry::id() const {
    return fmt::format("{}-{}-{}", process, since, port);
}

void to_json(Json& json, const ServerEntry& entry) {
    const Path folder(entry.folder);
    json = {{"id", entry.id()},
            {"port", entry.port},
            {"name", folder.name().empty() ? entry.folder : std::string(folder.name())},
            {"folder", entry.folder},
            {"program", entry.program},
            {"since", entry.since},
            {"memory", entry.memory}};
}

bool is_dev_runtime(std::string_view name) {
    const std::string lower = ascii_lower(name);
    const std::string_view stem = strip_suffix(lower, ".exe").value_or(lower);
    return is_one_of(stem, kDevRuntimes) || is_one_of(trim_ascii_end(stem, "0123456789."), kDevRuntimes);
}

bool has_build_marker(std::string_view image) {
    return holds_one_of(image, kDevBuildMarkers);
}

bool is_shell_or_runtime(std::string_view name) {
    return is_dev_runtime(name) || is_one_of(name, kShellPrograms);
}

bool is_dev_program(std::string_view name, std::string_view image) {
    return is_shell_or_runtime(name) || has_build_marker(image);
}

bool is_agent_cli(std::string_view command_line) {
    return holds_one_of(command_line, kAgentCliMarkers);
}

bool is_system_folder(std::string_view folder, const EnvLookup& environment) {
    const std::string place = comparable_folder(folder);
    return std::ranges::any_of(kSystemFolderVariables, [&](std::string_view variable) {
        const std::optional<std::string> root = environment(variable);
        return root && !root->empty() && place.starts_with(comparable_folder(*root));
    });
}

std::string folder_text(std::string_view working_folder) {
    constexpr std::size_t kDriveRootBytes = 3;
    std::string folder(trim_ascii_end(working_folder, "\\"));
    if (working_folder.size() <= kDriveRootBytes) folder += '\\';
    return folder;
}

std::uint64_t unix_ms(std::uint64_t file_time) {
    constexpr std::uint64_t kTicksPerMs = 10'000;
    constexpr std::uint64_t kMsFrom1601To1970 = 11'644'473'600'000;
    return std::max(file_time / kTicksPerMs, kMsFrom1601To1970) - kMsFrom1601To1970;
}

std::vector<ServerEntry> server_rows(ProcessId process, std::span<const Port> ports, std::uint64_t since,
                                     std::string_view folder, std::string_view program, std::uint64_t memory) {
    while (const auto shorter = strip_suffix(program, ".exe"))
        program = *shorter;
    const bool only_side_ports = std::ranges::all_of(ports, is_side_port);
    std::vector<ServerEntry> rows;
    for (const Port port : ports) {
        if (only_side_ports ? port == ports.front() : !is_side_port(port))
            rows.push_back({process, port, std::string(folder), std::string(program), since, memory});
    }
    return rows;
}

std::vector<ProcessRun> server_tree(const ServerEntry& server, const ProcessTable& table,
                                    const std::function<ProcessIdentity(ProcessId)>& identify) {
    const std::uint64_t start = identify(server.process).start;
    if (start == 0 || unix_ms(start) != server.since) return {};

    std::vector<ProcessRun> tree{{server.process, start}};
    for (std::size_t next = 0; next < tree.size(); ++next) {
        const ProcessRun parent = tree[next];
        for (const auto& [id, entry] : table) {
            if (entry.parent != parent.id || std::ranges::find(tree, id, &ProcessRun::id) != tree.end()) continue;
            // A process older than its "parent" is the orphan of an earlier owner of that id.
            const ProcessIdentity child = identify(id);
            if (child.start >= parent.start && is_dev_program(entry.name, child.image))
                tree.push_back({id, child.start});
        }
    }
    return tree;
}

bool wait_for_release(const ServerEntry& server, const std::function<Listeners()>& look,
                      const std::function<void(std::chrono::milliseconds)>& pause) {
    for (int poll = 0; poll < kMaxPortPolls; ++poll) {
        Listeners listeners = look();
        if (listeners.complete && !listeners.ports[server.process].contains(server.port)) return true;
        pause(kPortPollPause);
    }
    return false;
}

}  // namespace quillet::launcher
