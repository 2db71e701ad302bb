#include "app/shell/application.hpp"

#include "app/platform/environment.hpp"
#include "app/platform/package.hpp"
#include "app/shell/features.hpp"
#include "app/shell/hook_helper.hpp"
#include "app/shell/second_launch.hpp"
#include "base/fatal.hpp"

namespace quillet::shell {
namespace {

constexpr std::string_view kCannotRun = "error while running Quillet";

}  // namespace

Application::Application(const BuildSettings& build, const Folders& folders, Log& log, Translator& translator,
                         SettingsFile& settings_file, const Settings& loaded)
    : loop_(log),
      runtime_(log),
      commands_(runtime_, log),
      bridge_(loop_, commands_, host::embedded_assets()),
      settings_(loaded, std::bind_front(&SettingsFile::store_settings, &settings_file), bridge_, log),
      window_(or_fatal(host::IslandWindow::create(), kCannotRun)),
      web_view_(std::in_place, loop_, *window_, bridge_, log, folders.web_view_dir(build.application_id)),
      tray_(std::in_place, translator, bridge_, [this] { loop_.quit(0); }),
      context_{build,     or_fatal(executable_path(), kCannotRun),
               folders,   clock_,
               log,       translator,
               settings_, bridge_,
               runtime_,  loop_,
               *window_,  *web_view_} {
    add_features(features_, context_);
    features_.register_commands(commands_);
}

void Application::run(SingleInstance instance) {
    setup();
    std::move(instance).listen([this](const auto& arguments) { on_second_instance(arguments, bridge_); });
    const int status = loop_.run();

    // These two would outlast the process: the icon until the pointer passes over it, the browser for some seconds.
    tray_.reset();
    web_view_.reset();
    ExitProcess(status);
}

void Application::setup() {
    context_.log.write_log("--- Quillet {} started ---", context_.build.version);
    install_hook_helper(*context_.program.parent(), is_packaged(), context_.folders, context_.log);
    features_.start(settings_.get());
    window_->show();
}

}  // namespace quillet::shell
