/*
 * Builds the bridge out of its parts and passes command registration on to those that have
 * commands. The pipe server is constructed with the pending requests, the sessions, the notes and
 * the Antigravity check, so all of these have to exist before it.
 */
#include "app/bridge/agent_bridge.hpp"

#include <windows.h>

#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"

namespace quillet::bridge {
namespace {

AgyFiles antigravity_files(const Folders& folders) {
    const Path root = folders.home_dir() / ".gemini";
    // The lambdas outlive this function, so they hold their own copy of the root. A failed read
    // becomes empty text, just as a failed listing becomes an empty list.
    const auto read = [root](std::string_view path) { return read_file(root / path).value_or(std::string()); };
    const auto list = [root](std::string_view folder) {
        std::vector<std::string> names;
        for (FolderEntry& entry : list_folder(root / folder).value_or(std::vector<FolderEntry>()))
            names.push_back(std::move(entry.name));
        return names;
    };
    return {read, list};
}

}  // namespace

AgentBridge::AgentBridge(const Folders& folders, SharedSettings& settings, TaskRuntime& runtime, Events& events,
                         Log& log, std::string pipe_name, const RelayLimits& limits)
    : pending_(GetCurrentProcessId(), log),
      notes_(random_u64, events, log),
      antigravity_(antigravity_files(folders), settings, log),
      server_(std::move(pipe_name), runtime, {limits, pending_, sessions_, notes_, antigravity_, events, log}) {}

void AgentBridge::register_commands(CommandTable& table) {
    pending_.register_commands(table);
    notes_.register_commands(table);
    antigravity_.register_commands(table);
}

}  // namespace quillet::bridge
