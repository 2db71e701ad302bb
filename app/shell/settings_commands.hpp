#pragma once

#include "app/core/shared_settings.hpp"
#include "app/core/translations.hpp"
#include "app/shell/feature_list.hpp"

namespace quillet::shell {

/// Takes the settings and the system's languages from the page, and brings the running program in line with them.
class SettingsCommands final : public Feature {
public:
    SettingsCommands(SharedSettings& settings, Translator& translator, FeatureList& features)
        : settings_(settings), translator_(translator), features_(features) {}

    void register_commands(CommandTable& table) override;

private:
    void save_settings(Settings wanted);

    SharedSettings& settings_;
    Translator& translator_;
    FeatureList& features_;
};

}  // namespace quillet::shell
