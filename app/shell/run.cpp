/*
 * Starts the process in order: folders, log and translator, the one-off disconnect, the settings,
 * the WebView2 check, the claim to be the running copy, and then the application, which receives
 * that claim.
 */
#include "app/shell/run.hpp"

#include <algorithm>

#include "app/core/file_log.hpp"
#include "app/host/web_view_runtime.hpp"
#include "app/integrations/disconnect.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/package.hpp"
#include "app/shell/application.hpp"
#include "app/shell/missing_runtime.hpp"

namespace quillet::shell {

int run(const BuildSettings& build) {
    const std::vector<std::string> arguments = process_arguments();
    const Folders folders(env_var);
    FileLog log(folders.local_data_dir());
    Translator translator(env_languages(env_var));

    // An uninstaller asks for this, so it needs no window and works beside a running instance.
    if (std::ranges::count(arguments, "--disconnect") > 0) {
        return integrations::disconnect_all(folders, translator, log) ? 0 : 1;
    }

    SettingsFile settings_file(folders.settings_path(), is_packaged(), log);
    const Settings loaded = settings_file.load();
    // Before the WebView2 check, so that its question comes in the language the user chose.
    translator.set_ui_language(loaded.language);

    if (!host::webview_runtime_version()) {
        offer_webview_runtime(build.webview2_host, translator, log);
        return 0;
    }

    // An empty result means that a running copy has taken the arguments, so there is nothing left
    // to do here.
    std::optional<SingleInstance> instance = SingleInstance::claim(build.application_id, arguments, log);
    if (!instance) return 0;

    Application(build, folders, log, translator, settings_file, loaded).run(*std::move(instance));
}

}  // namespace quillet::shell
