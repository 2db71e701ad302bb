/*
 * Registers the media commands and owns the watcher whose thread reports what is playing and the
 * volume. The page's "media_watch" switches that thread on and off. Transport and volume commands
 * do not go through it: each enters an apartment on its pool thread and finds its session or
 * device anew.
 */
#include "app/system/media/media.hpp"

#include "app/platform/shell.hpp"
#include "app/system/media/media_thread.hpp"
#include "app/system/media/mixer.hpp"
#include "app/system/media/sessions.hpp"

namespace quillet::system {
namespace {

bool media_control(const Args& args) {
    const std::string& action = args.text("action");
    const std::optional<double> value = args.optional_number("value");
    // Declared before the session, so that the session is released before the apartment is left.
    const Apartment apartment(Apartment::kMultiThreaded);
    const ComPtr<ISession> session = pick_media_session(request_session_manager());
    return session && control_session(session, action, value);
}

bool volume_set(const Args& args) {
    const std::optional<std::string> app = args.optional_text("app");
    // A level that is missing, or that scalar_of gives nothing for, leaves the volume as it is;
    // the mute flag can still apply.
    const std::optional<float> scalar = args.optional_number("level").and_then(scalar_of);
    const VolumeChange change{scalar, args.optional_flag("muted")};
    const Apartment apartment(Apartment::kMultiThreaded);
    return app ? set_app_volume(*app, change) : set_device_volume(change);
}

}  // namespace

// The thread's function holds the clock and the events by reference, so both must outlive the
// watcher.
Media::Media(const Clock& clock, Events& events, Log& log)
    : watcher_(log, "media", [&clock, &events](const Watch& watch) { media_thread(watch, clock, events); }) {}

void Media::register_commands(CommandTable& table) {
    table.on_main("media_watch", [this](const Args& args) { watcher_.set(args.flag("on")); });
    table.on_pool("media_control", media_control, Json(false));
    table.on_pool("volume_set", volume_set, Json(false));
    table.on_main("open_sound_settings", [] { shell_open("ms-settings:sound"); });
}

}  // namespace quillet::system
