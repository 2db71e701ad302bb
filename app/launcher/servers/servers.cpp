#include "app/launcher/servers/servers.hpp"

#include <algorithm>
#include <thread>

#include "app/launcher/servers/listeners.hpp"
#include "app/launcher/servers/project_root.hpp"
#include "app/launcher/servers/server_process.hpp"
#include "app/platform/environment.hpp"

namespace quillet::launcher {

void Servers::register_commands(CommandTable& table) {
    table.on_pool(
        "servers_list", [this] { return scan_servers(); }, Json::array());
    table.on_pool(
        "server_stop", [this](const Args& args) { return stop(args.text("id")); }, Json(false));
}

std::vector<ServerEntry> Servers::scan_servers() const {
    const Listeners listeners = listening_ports();
    std::vector<ServerEntry> rows;
    for (const auto& [process, ports] : listeners.ports) {
        if (is_other_program(process))
            std::ranges::move(server_process(process, {ports.begin(), ports.end()}), std::back_inserter(rows));
    }
    std::ranges::stable_sort(rows, {}, [](const ServerEntry& row) { return std::pair(row.port, row.since); });
    return rows;
}

std::vector<ServerEntry> Servers::server_process(ProcessId process, const std::vector<Port>& ports) const {
    const ProcessIdentity identity = process_identity(process);
    const Path image(identity.image);
    if (!is_dev_runtime(image.name()) && !has_build_marker(image.text())) return {};

    const std::optional<ProcessDetails> details = process_details(process);
    if (!details) return {};
    const Path folder(folder_text(details->working_folder));
    if (is_system_folder(folder.text(), env_var) || is_agent_cli(details->command_line)) return {};
    const Path project = project_root(folder, home_);
    return server_rows(process, ports, unix_ms(identity.start), project.text(), image.name(), details->memory);
}

bool Servers::stop(std::string_view id) const {
    const std::vector<ServerEntry> rows = scan_servers();
    const auto server = std::ranges::find(rows, id, &ServerEntry::id);
    if (server == rows.end()) return false;

    const auto ended = std::ranges::count_if(server_tree(*server, process_table(), process_identity), end_process);
    log_.write_log("servers: port {} stopped, {} process(es)", server->port, ended);
    return wait_for_release(*server, listening_ports, [](auto time) { std::this_thread::sleep_for(time); });
}

}  // namespace quillet::launcher
