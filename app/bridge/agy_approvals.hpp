#pragma once

#include "app/bridge/agy_config.hpp"
#include "app/core/commands.hpp"
#include "app/core/shared_settings.hpp"

namespace quillet::bridge {

/// The switch that puts Antigravity's commands to the island, and the check that obeys it.
class AgyApprovals {
public:
    AgyApprovals(AgyFiles files, SharedSettings& settings, Log& log)
        : files_(std::move(files)), settings_(settings), log_(log) {}

    void register_commands(CommandTable& table);

    /// Blocks on the disk. Any thread.
    [[nodiscard]] std::optional<AgyAsk> decide(const Json& message) const;

private:
    void set_enabled(bool enabled);
    [[nodiscard]] bool enabled() const { return settings_.get().agy_approvals_enabled; }
    [[nodiscard]] Json agy_status() const;

    const AgyFiles files_;
    SharedSettings& settings_;
    Log& log_;
};

}  // namespace quillet::bridge
