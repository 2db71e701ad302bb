#pragma once

#include "app/core/events.hpp"
#include "app/core/feature.hpp"
#include "app/core/main_thread.hpp"
#include "app/system/notices/notice.hpp"
#include "app/system/watcher.hpp"
#include "base/clock.hpp"

namespace quillet::system {

/// Mirrors the other apps' toasts on the island while the setting `notices` is on, and opens or dismisses them.
class Notices final : public Feature {
public:
    Notices(MainThread& main_thread, const Clock& clock, Events& events, Log& log);

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override { watch_notices(settings.notices); }
    void settings_saved(const Settings&, const Settings& now) override { watch_notices(now.notices); }

private:
    void watch_notices(bool on) { watcher_.set(on); }

    [[nodiscard]] std::string notices_access(bool ask) const;
    [[nodiscard]] bool notice_open(NoticeId id) const;
    [[nodiscard]] bool notice_dismiss(NoticeId id) const;

    MainThread& main_thread_;
    NoticeStore store_;
    Watcher watcher_;
};

}  // namespace quillet::system
