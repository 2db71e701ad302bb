#pragma once

#include <string_view>
#include <vector>

#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/launcher/servers/server_rules.hpp"

namespace quillet::launcher {

/// The development servers that run on this computer. Nothing is remembered: each call looks afresh, and blocks.
class Servers final : public Feature {
public:
    Servers(const Folders& folders, Log& log) : home_(folders.home_dir()), log_(log) {}

    void register_commands(CommandTable& table) override;

private:
    /// By port, and then by age.
    [[nodiscard]] std::vector<ServerEntry> scan_servers() const;
    [[nodiscard]] std::vector<ServerEntry> server_process(ProcessId process, const std::vector<Port>& ports) const;

    /// True once the server no longer holds the row's port.
    [[nodiscard]] bool stop(std::string_view id) const;

    const Path home_;
    Log& log_;
};

}  // namespace quillet::launcher
