#pragma once

#include <functional>

#include "app/core/build_settings.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/core/shared_settings.hpp"

namespace quillet::shell {

/// What the agents' own configuration files say, whatever the settings remember.
struct IntegrationState {
    bool hooks_installed = false;
    bool plan_relay_installed = false;
    /// Some installed integration has to be written again.
    bool outdated = false;
};

/// Answers the page's first call with all that it needs to draw itself.
class Boot final : public Feature {
public:
    /// `read_integrations` is asked anew for each call, on the main thread.
    Boot(const BuildSettings& build, const Folders& folders, const SharedSettings& settings,
         std::function<IntegrationState()> read_integrations)
        : build_(build), folders_(folders), settings_(settings), read_integrations_(std::move(read_integrations)) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Json boot_info() const;

    const BuildSettings& build_;
    const Folders& folders_;
    const SharedSettings& settings_;
    std::function<IntegrationState()> read_integrations_;
};

}  // namespace quillet::shell
