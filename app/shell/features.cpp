/*
 * Creates the features in groups and passes each one the parts of the context that it needs.
 * Features that others depend on are built first, and add() returns a reference through which the
 * later ones reach them. Where two need each other, the second link is set as a callback or a
 * state once both exist. Nothing is started here: that happens later, in the order of creation.
 */
#include "app/shell/features.hpp"

#include "app/bridge/agent_bridge.hpp"
#include "app/bridge/launch/session_launcher.hpp"
#include "app/bridge/paste/paster.hpp"
#include "app/bridge/talk/transcripts.hpp"
#include "app/clips/clips.hpp"
#include "app/integrations/integrations.hpp"
#include "app/launcher/commands/saved_commands.hpp"
#include "app/launcher/search/search.hpp"
#include "app/launcher/servers/servers.hpp"
#include "app/launcher/windows_open/open_windows.hpp"
#include "app/phone/files/phone_files.hpp"
#include "app/phone/files/signalling.hpp"
#include "app/phone/line/live_lines.hpp"
#include "app/phone/phone_link.hpp"
#include "app/phone/share/share_links.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/idle.hpp"
#include "app/platform/package.hpp"
#include "app/platform/shell.hpp"
#include "app/platform/shell_items.hpp"
#include "app/shelf/picture_tools.hpp"
#include "app/shelf/shelf.hpp"
#include "app/shell/boot.hpp"
#include "app/shell/island/island.hpp"
#include "app/shell/settings_commands.hpp"
#include "app/shell/shortcuts/shortcuts.hpp"
#include "app/shell/small_commands.hpp"
#include "app/shell/startup.hpp"
#include "app/shell/update/updates.hpp"
#include "app/spend/spend.hpp"
#include "app/system/devices/devices.hpp"
#include "app/system/figures/figures.hpp"
#include "app/system/media/media.hpp"
#include "app/system/notices/notices.hpp"
#include "base/scope_exit.hpp"

namespace quillet::shell {
namespace {

// Exactly one of the two is added. The packaged kind works with the settings and the task runtime,
// while the other is given the path of this executable.
void add_launch_at_login(FeatureList& features, const Context& app) {
    if (is_packaged()) {
        features.add<PackagedStartup>(app.settings, app.runtime, shell_open, app.log);
    } else {
        features.add<RunKeyStartup>(app.program, app.log);
    }
}

// Folds several findings into the three flags that the page gets. One stale part is enough for
// `outdated`: with current hooks and an outdated plan relay it is true, and the other agents are
// then not even asked.
IntegrationState state_of(const integrations::Integrations& integrations) {
    const integrations::HookStatus claude = integrations.read_hook_status();
    return {
        .hooks_installed = claude.installed,
        .plan_relay_installed = claude.plan_relay_installed,
        .outdated = claude.outdated || claude.plan_relay_outdated || integrations.any_agent_outdated(),
    };
}

// Quitting goes through the message loop rather than ending the process directly, so
// Application::run still takes down the tray icon and the browser first.
void add_updates(FeatureList& features, const Context& app) {
    features.add<Updates>(Updates::Needs{
        .build = app.build,
        .settings = app.settings,
        .clock = app.clock,
        .events = app.events,
        .log = app.log,
        .https = https_request,
        .quit = [&loop = app.loop] { loop.quit(0); },
        .is_installed_copy = is_installed_copy,
        .update_temp_dir = temp_dir() / "Quillet-update",
    });
}

// Adds the shelf and the picture tools that work on its store. The store is returned because the
// phone features have to share this one and not open a second.
shelf::ShelfStore& add_shelf(FeatureList& features, const Context& app, Island& island, bridge::Paster& paster) {
    // The shelf keeps this function beyond the present call, so it captures the island itself and
    // a copy of the window handle, and nothing that belongs to this call.
    const auto drag_out = [&island, window = app.window.handle()](std::span<const Path> files) {
        island.set_dragging_out(true);
        // Takes the flag back on every way out of drag_files, an exception included. Otherwise the
        // island would go on believing that a drag is under way.
        const ScopeExit ended([&] { island.set_dragging_out(false); });
        return drag_files(window, files);
    };
    auto& added =
        features.add<shelf::Shelf>(app.folders, app.clock, paster, drag_out, app.runtime, app.events, app.log);
    // `added` stays valid while the list grows, because the list holds pointers and moving those
    // does not move the features.
    app.web_view.on_files_dropped([&added](std::vector<Path> paths) { added.files_dropped(std::move(paths)); });
    features.add<shelf::PictureTools>(added.store(), app.log);
    return added.store();
}

// Needs the agents' pending requests, so the agent bridge has to be built before it. The callback
// refers to that object and does not copy it.
phone::PhoneLink& add_phone_link(FeatureList& features, const Context& app, bridge::Pending& pending) {
    return features.add<phone::PhoneLink>(phone::PhoneLink::Needs{
        .service_host = app.build.service_host,
        .computer_name = env_var("COMPUTERNAME").value_or("PC"),
        .config_dir = app.folders.config_dir(),
        .https = https_request,
        .idle_seconds = idle_seconds,
        .hold_for_phone = [&pending](std::string_view id) { pending.hold_for_phone(id); },
        .settings = app.settings,
        .clock = app.clock,
        .runtime = app.runtime,
        .events = app.events,
        .log = app.log,
    });
}

void add_live_lines(FeatureList& features, const Context& app, phone::PhoneLink& link) {
    auto& lines = features.add<phone::LiveLines>(phone::LiveLines::Needs{
        .service_host = app.build.service_host,
        .https = https_request,
        .phones = link.phones(),
        .clock = app.clock,
        .runtime = app.runtime,
        .events = app.events,
        .log = app.log,
    });
    // The live lines need the phones of the link, so they are built after it. The link can
    // therefore learn their state only now, by assignment.
    link.lines() = lines.state();
}

// The three features share what already exists: signalling uses the phones and the mailbox of the
// link, and the other two serve files from the one shelf store.
void add_file_exchange(FeatureList& features, const Context& app, phone::PhoneLink& link, shelf::ShelfStore& shelf) {
    features.add<phone::Signalling>(link.phones(), link.mailbox(), app.log);
    features.add<phone::PhoneFiles>(shelf, app.clock, app.log);
    features.add<phone::ShareLinks>(phone::ShareLinks::Needs{
        .service_host = app.build.service_host,
        .config_dir = app.folders.config_dir(),
        .https = https_request,
        .shelf = shelf,
        .clock = app.clock,
        .log = app.log,
    });
}

}  // namespace

// The order of the calls matters twice. A feature can only be handed what was added above it, and
// the list later registers, starts and notifies the features in this same order.
void add_features(FeatureList& features, const Context& app) {
    // The island and the shell.
    features.add<SettingsCommands>(app.settings, app.translator, features);
    features.add<SmallCommands>(app.build, app.translator, app.loop, app.log);
    auto& island =
        features.add<Island>(app.window, app.web_view, app.settings, app.translator, app.loop, app.events, app.log);
    features.add<Shortcuts>(make_system_keyboard(), app.settings, app.events, app.log);
    add_launch_at_login(features, app);
    add_updates(features, app);

    // The agents.
    auto& agents = features.add<bridge::AgentBridge>(app.folders, app.settings, app.runtime, app.events, app.log);
    auto& paster = features.add<bridge::Paster>(agents.sessions(), agents.notes(), app.log);
    features.add<bridge::SessionLauncher>(agents.sessions(), app.folders, app.translator, app.window.handle(), app.log);
    features.add<bridge::Transcripts>(app.folders);
    features.add<spend::Spend>(app.folders, app.clock, app.runtime, app.log);
    auto& connections = features.add<integrations::Integrations>(app.folders, app.translator, app.settings, app.log);
    // The callback is asked when the answer is wanted, so it gives the error of that moment. Its
    // reference names the feature and not this local variable, and so outlives this function.
    connections.neighbours().relay_error = [&agents] { return agents.relay_error(); };
    // Reads the integrations again for each boot call, so a change made while the program runs
    // shows when the page is loaded anew.
    features.add<Boot>(app.build, app.folders, app.settings, [&connections] { return state_of(connections); });

    // The desktop tools.
    features.add<clips::Clips>(app.folders, app.clock, app.events, app.log);
    // Comes after the island and the paster, since the shelf uses both.
    shelf::ShelfStore& shelf_store = add_shelf(features, app, island, paster);
    features.add<launcher::Search>(launcher::this_computer(), app.folders, app.clock, app.runtime, app.log);
    features.add<launcher::OpenWindows>(app.runtime);
    features.add<launcher::Servers>(app.folders, app.log);
    features.add<launcher::SavedCommands>(app.folders, app.clock, app.log);
    features.add<system::Devices>(app.clock, app.events, app.log);
    features.add<system::SystemFigures>(app.clock, app.log);
    features.add<system::Media>(app.clock, app.events, app.log);
    features.add<system::Notices>(app.loop, app.clock, app.events, app.log);

    // The phone.
    auto& link = add_phone_link(features, app, agents.pending());
    // The integrations were built long before the link, so this question can be connected only
    // here. The phones are loaded at each call, and a pairing made later therefore counts.
    connections.neighbours().phone_paired = [&link] { return !link.phones().load_phones().empty(); };
    add_live_lines(features, app, link);
    add_file_exchange(features, app, link, shelf_store);
}

}  // namespace quillet::shell
