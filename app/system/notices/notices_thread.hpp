#pragma once

#include "app/core/events.hpp"
#include "app/system/notices/notice.hpp"
#include "app/system/watcher.hpp"
#include "base/clock.hpp"

namespace quillet::system {

/// Until `watch` is stopped, puts each new toast that is worth showing into `store` and sends it as "notice".
void notices_thread(const Watch& watch, NoticeStore& store, const Clock& clock, Events& events, Log& log);

}  // namespace quillet::system
