#pragma once

#include "app/shell/context.hpp"
#include "app/shell/feature_list.hpp"

namespace quillet::shell {

/// Builds every feature and connects those that need one another. This is the only place that knows them all.
void add_features(FeatureList& features, const Context& app);

}  // namespace quillet::shell
