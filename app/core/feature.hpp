#pragma once

#include "app/core/commands.hpp"
#include "app/core/settings.hpp"

namespace quillet {

/// How a feature meets the shell. The shell builds each one with what it needs and keeps it until the process ends.
/// All three calls come on the main thread.
class Feature {
public:
    Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    virtual ~Feature() = default;

    virtual void register_commands(CommandTable&) {}

    /// Once, before the page's first call, with the settings as they were loaded. Threads and watchers start here.
    virtual void start(const Settings&) {}

    /// After every save from the page, whether or not it changed anything.
    virtual void settings_saved(const Settings& /*before*/, const Settings& /*now*/) {}
};

}  // namespace quillet
