#pragma once

#include <memory>
#include <vector>

#include "app/core/feature.hpp"

namespace quillet::shell {

/// Owns the features, and speaks to them in the order in which they were added. Main thread only.
class FeatureList {
public:
    template <class Kind, class... Arguments>
    Kind& add(Arguments&&... arguments) {
        auto feature = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
        Kind& added = *feature;
        features_.push_back(std::move(feature));
        return added;
    }

    void register_commands(CommandTable& table) {
        for (const auto& feature : features_)
            feature->register_commands(table);
    }

    void start(const Settings& settings) {
        for (const auto& feature : features_)
            feature->start(settings);
    }

    void settings_saved(const Settings& before, const Settings& now) {
        for (const auto& feature : features_)
            feature->settings_saved(before, now);
    }

private:
    std::vector<std::unique_ptr<Feature>> features_;
};

}  // namespace quillet::shell
