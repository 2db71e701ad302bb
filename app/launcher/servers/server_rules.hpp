// What counts as a development server, and what goes with it when it is stopped. Any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/env_lookup.hpp"
#include "app/platform/process_identity.hpp"
#include "base/json.hpp"

namespace quillet::launcher {

using Port = std::uint16_t;

struct Listeners {
    /// On any address, of IPv4 or IPv6.
    std::map<ProcessId, std::set<Port>> ports;
    /// False when a table could not be read: a port that is missing here may then still be held.
    bool complete = true;
};

/// One listening port of one process.
struct ServerEntry {
    ProcessId process = 0;
    Port port = 0;
    /// The project that it runs in.
    std::string folder;
    std::string program;
    /// When the process began, in Unix milliseconds; 0 when unknown.
    std::uint64_t since = 0;
    /// Private bytes; 0 when unknown.
    std::uint64_t memory = 0;

    /// Differs for a later process that has the same process id and port.
    [[nodiscard]] std::string id() const;
};

void to_json(Json& json, const ServerEntry& entry);

/// `name` is an executable's file name, and `image` its full path.
[[nodiscard]] bool is_dev_runtime(std::string_view name);
[[nodiscard]] bool has_build_marker(std::string_view image);
[[nodiscard]] bool is_shell_or_runtime(std::string_view name);
[[nodiscard]] bool is_dev_program(std::string_view name, std::string_view image);

/// Coding agents listen too, but are nobody's server.
[[nodiscard]] bool is_agent_cli(std::string_view command_line);

/// Whether the folder is, or lies in, one of those of Windows and of installed programs.
[[nodiscard]] bool is_system_folder(std::string_view folder, const EnvLookup& environment);

/// A process's working folder without its closing backslash, which only a drive's root keeps.
[[nodiscard]] std::string folder_text(std::string_view working_folder);

/// From a FILETIME; 0 for a time before 1970.
[[nodiscard]] std::uint64_t unix_ms(std::uint64_t file_time);

/// A row for each of the ascending ports but those of debuggers and the ephemeral ones. A process that has no others
/// shows its lowest.
[[nodiscard]] std::vector<ServerEntry> server_rows(ProcessId process, std::span<const Port> ports, std::uint64_t since,
                                                   std::string_view folder, std::string_view program,
                                                   std::uint64_t memory);

/// A process, told from a later one with its id by its creation time as a FILETIME.
struct ProcessRun {
    ProcessId id = 0;
    std::uint64_t start = 0;

    bool operator==(const ProcessRun&) const = default;
};

/// The server's process and, level by level, the development programs that it started. Empty when its process id has
/// gone to another process since the scan.
[[nodiscard]] std::vector<ProcessRun> server_tree(const ServerEntry& server, const ProcessTable& table,
                                                  const std::function<ProcessIdentity(ProcessId)>& identify);

/// Looks for about two seconds. True once the server is known not to hold its port, whoever else may have taken it.
[[nodiscard]] bool wait_for_release(const ServerEntry& server, const std::function<Listeners()>& look,
                                    const std::function<void(std::chrono::milliseconds)>& pause);

}  // namespace quillet::launcher
