#pragma once

#include "app/core/events.hpp"
#include "app/core/feature.hpp"
#include "app/system/watcher.hpp"
#include "base/clock.hpp"

namespace quillet::system {

/// What the computer plays, its transport controls and the volume mixer. Nothing is watched until the page asks.
class Media final : public Feature {
public:
    Media(const Clock& clock, Events& events, Log& log);

    void register_commands(CommandTable& table) override;

private:
    Watcher watcher_;
};

}  // namespace quillet::system
