#pragma once

#include "app/core/events.hpp"
#include "app/system/watcher.hpp"
#include "base/clock.hpp"

namespace quillet::system {

/// Sends "volume", "media" and "media-cover" as things stand, and again as they change, until `watch` is stopped.
void media_thread(const Watch& watch, const Clock& clock, Events& events);

}  // namespace quillet::system
