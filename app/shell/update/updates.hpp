#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "app/core/build_settings.hpp"
#include "app/core/feature.hpp"
#include "app/core/shared_settings.hpp"
#include "app/core/worker.hpp"
#include "app/platform/https.hpp"
#include "app/shell/update/offer.hpp"
#include "base/clock.hpp"
#include "base/path.hpp"

namespace quillet::shell {

/// Asks the update service for a newer version, daily and on the page's request, and installs it when told to. Any copy
/// can ask; only an installed one asks by itself or installs. Nothing runs that the update key did not sign.
class Updates final : public Feature {
public:
    struct Needs {
        const BuildSettings& build;
        const SharedSettings& settings;
        const Clock& clock;
        Events& events;
        Log& log;
        Https https;
        /// Ends the program, so that the installer can replace it. Called on a pool thread.
        std::function<void()> quit;
        /// Asked at every install, since an uninstaller may have run meanwhile.
        std::function<bool()> is_installed_copy;
        /// Holds the download, and is removed at the next start.
        Path update_temp_dir;
    };

    explicit Updates(Needs needs) : needs_(std::move(needs)) {}

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override;

    /// One hourly turn of the update thread: checks when that is allowed and a day has passed since the last success.
    void check_if_due();

private:
    [[nodiscard]] Result<std::optional<Offer>> check_update();
    [[nodiscard]] Result<void> update_install();
    [[nodiscard]] Result<std::string> update_get(const std::string& path, std::size_t max_bytes) const;
    void update_thread(Wakeup& wakeup);

    const Needs needs_;
    Guarded<std::optional<Offer>> latest_offer_;
    std::atomic<bool> update_in_progress_ = false;
    /// The update thread's own.
    std::optional<WallTime> last_success_;
    std::optional<Worker> thread_;
};

}  // namespace quillet::shell
