#pragma once

#include "app/core/build_settings.hpp"
#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/core/shared_settings.hpp"

namespace quillet::shell {

/// Answers the page's first call with all that it needs to draw itself.
class Boot final : public Feature {
public:
    Boot(const BuildSettings& build, const Folders& folders, const SharedSettings& settings)
        : build_(build), folders_(folders), settings_(settings) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Json boot_info() const;

    const BuildSettings& build_;
    const Folders& folders_;
    const SharedSettings& settings_;
};

}  // namespace quillet::shell
