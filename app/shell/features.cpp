#include "app/shell/features.hpp"

#include "app/platform/package.hpp"
#include "app/platform/shell.hpp"
#include "app/shell/boot.hpp"
#include "app/shell/settings_commands.hpp"
#include "app/shell/small_commands.hpp"
#include "app/shell/startup.hpp"

namespace quillet::shell {
namespace {

void add_launch_at_login(FeatureList& features, const Context& app) {
    if (is_packaged()) {
        features.add<PackagedStartup>(app.settings, app.runtime, shell_open, app.log);
    } else {
        features.add<RunKeyStartup>(app.program, app.log);
    }
}

}  // namespace

void add_features(FeatureList& features, const Context& app) {
    features.add<SettingsCommands>(app.settings, app.translator, features);
    features.add<SmallCommands>(app.build, app.translator, app.loop, app.log);
    add_launch_at_login(features, app);

    features.add<Boot>(app.build, app.folders, app.settings);
}

}  // namespace quillet::shell
