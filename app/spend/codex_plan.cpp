/*
 * Finds the Codex CLI, runs it as a child process and asks it through pipes for the plan's usage.
 * Reading blocks, so it runs on a thread of its own while the caller waits for a limited time.
 */
#include "app/spend/codex_plan.hpp"

#include <future>

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "app/platform/process.hpp"
#include "app/spend/codex_reply.hpp"

namespace quillet::spend {
namespace {

using namespace std::chrono_literals;

constexpr auto kExitPatience = 5s;

struct InstallPlace {
    std::string_view variable;
    std::string_view below;
};

// Tried in this order when PATH has no match; the first file that exists wins.
constexpr InstallPlace kInstallPlaces[] = {
    {"APPDATA", R"(npm\codex.cmd)"},
    {"LOCALAPPDATA", R"(Volta\bin\codex.exe)"},
    {"LOCALAPPDATA", R"(pnpm\codex.cmd)"},
    {"USERPROFILE", R"(.bun\bin\codex.exe)"},
    {"USERPROFILE", R"(.local\bin\codex.exe)"},
};

/// The launcher script needs Node, which often lies beside it, in a folder that our own PATH may lack.
std::string search_path_for(const Path& program) {
    std::string path = program.parent().value_or(Path()).text();
    // Semicolons part the entries of PATH, so a folder with one in its name needs quotes.
    if (path.contains(';')) path = '"' + path + '"';
    if (const std::string ours = env_var("PATH").value_or(""); !ours.empty()) path += ';' + ours;
    return path;
}

}  // namespace

std::optional<Path> find_codex() {
    if (auto on_path = find_program("codex")) return on_path;
    for (const auto& [variable, below] : kInstallPlaces) {
        const Path folder(env_var(variable).value_or(""));
        // An unset variable gives an empty path, below which the file would be sought relative to
        // the current folder.
        if (folder.is_absolute() && is_file(folder / below)) return folder / below;
    }
    return std::nullopt;
}

std::optional<Json> ask_codex(const Path& program, std::chrono::milliseconds patience) {
    auto server = PipedChild::start({
        .program = program.text(),
        .args = {"app-server"},
        .env = {{"PATH", search_path_for(program)}},
    });
    // The requests fit into the pipe. Its end stays open, or the server would leave without answering.
    if (!server || !server->write(kCodexRequests)) return std::nullopt;

    // The thread uses server by reference. As reply is declared later it is destroyed first, and
    // its destructor waits for the thread.
    auto reply = std::async(std::launch::async, [&] {
        return read_plan_usage([&](std::span<char> buffer) { return server->read(buffer); });
    });
    const bool in_time = reply.wait_for(patience) == std::future_status::ready;
    // Comes before reply is destroyed, or a silent server could hold the reading thread, and so
    // this function, past the deadline.
    server->terminate();
    std::ignore = server->wait(kExitPatience);
    return in_time ? reply.get() : std::nullopt;
}

}  // namespace quillet::spend
