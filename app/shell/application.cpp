/*
 * Builds the parts of the running program, connects them, and serves the message loop until it
 * ends. Calls from the page go through the bridge to the command table, which the features fill
 * before run() starts them. When the page is lost, the same table receives the calls that undo
 * what that page had switched on.
 */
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

/// The calls that take back what a page has asked for, since the next one knows nothing of it.
constexpr std::pair<std::string_view, std::string_view> kPartingCalls[] = {
    {"hold_answer_keys", R"({"on": false})"},
    {"focus_window", R"({"focused": false})"},
    {"set_island_rect", R"({"x": 0, "y": 0, "width": 0, "height": 0})"},
    {"set_collapsed", R"({"collapsed": false, "x": 0, "y": 0, "width": 0, "height": 0})"},
    {"media_watch", R"({"on": false})"},
    {"devices_watch", R"({"on": false})"},
    {"phone_pair_stop", "{}"},
};

}  // namespace

// The fields are constructed in the order of the class, not of this list, and later ones refer to
// earlier ones. context_ dereferences window_ and web_view_, so it has to stay below both.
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
    // The list must be complete before the commands are registered, since a feature added later
    // would miss that pass.
    add_features(features_, context_);
    features_.register_commands(commands_);
    web_view_->on_page_lost([this] { forget_page(); });
}

void Application::run(SingleInstance instance) {
    setup();
    // Listening begins after setup(), so the arguments of a second launch are handled only once
    // the features have been started.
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
    // The window is shown after this, when each feature has already received the current settings.
    features_.start(settings_.get());
    window_->show();
}

void Application::forget_page() {
    for (const auto& [command, args] : kPartingCalls) {
        // The arguments in the table have to be valid JSON, because value() is taken without a
        // check. The reply is dropped, as the page that would have wanted it is gone.
        commands_.invoke_handler({.command = std::string(command), .args = read_json(args).value()}, [](Reply) {});
    }
}

}  // namespace quillet::shell
