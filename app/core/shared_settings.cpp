/*
 * Holds the live settings behind a lock and tells the page when they change. `change` and
 * `change_quietly` also store them; `follow` does not.
 */
#include "app/core/shared_settings.hpp"

namespace quillet {

SharedSettings::SharedSettings(Settings loaded, Store store, Events& events, Log& log)
    : settings_(std::move(loaded)), store_(std::move(store)), events_(events), log_(log) {}

void SharedSettings::change(const Edit& edit) {
    change_quietly(edit);
    emit_settings_changed();
}

void SharedSettings::change_quietly(const Edit& edit) {
    // The guard is a temporary, so the lock ends with this statement and storing runs without it.
    // A failed save leaves the edit in force.
    edit(*settings_.lock());
    if (const auto stored = store_(get()); !stored) log_.write_log("could not save settings: {}", stored.error().text);
}

void SharedSettings::follow(const Edit& edit) {
    {
        const auto live = settings_.lock();
        const Settings before = *live;
        edit(*live);
        // An edit that changes nothing sends no event.
        if (*live == before) return;
    }
    emit_settings_changed();
}

void SharedSettings::emit_settings_changed() const {
    events_.emit_to_island("settings-changed", get());
}

}  // namespace quillet
