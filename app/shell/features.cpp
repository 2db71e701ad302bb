#include "app/shell/features.hpp"

#include "app/shell/boot.hpp"
#include "app/shell/settings_commands.hpp"
#include "app/shell/small_commands.hpp"

namespace quillet::shell {

void add_features(FeatureList& features, const Context& app) {
    features.add<SettingsCommands>(app.settings, app.translator, features);
    features.add<SmallCommands>(app.build, app.translator, app.loop, app.log);

    features.add<Boot>(app.build, app.folders, app.settings);
}

}  // namespace quillet::shell
