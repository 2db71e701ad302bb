#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/clips/history.hpp"
#include "app/clips/pin_files.hpp"
#include "app/core/events.hpp"
#include "app/core/worker.hpp"
#include "base/clock.hpp"

namespace quillet::clips {

/// The history, which lives in memory, and its pins, which are also on the disk. Any thread may call. The page hears
/// of every change through "clips-changed". A thread of its own forgets secrets and reads the pinned pictures.
class ClipStore {
public:
    /// One stretch of time for which the history is on.
    using Recording = std::uint64_t;

    ClipStore(Path config_dir, const Clock& clock, Events& events, Log& log);

    /// Texts are there on return, and pictures follow once read. For as long as the pins can't be read, listing and
    /// pinning try again, and nothing is saved over them.
    void load_pins();

    /// The recording that runs, or the next one.
    [[nodiscard]] Recording recording() const;
    /// Drops all but the pins, and whatever is still on its way from the recording that ends here.
    void end_recording();
    /// Gives the clip its id and time.
    void add(ClipEntry clip, Recording copied_during);

    /// See `matching_rows`.
    [[nodiscard]] Json rows(std::string_view query);
    [[nodiscard]] std::optional<ClipEntry> find(ClipId id) const;

    /// False for an unknown clip, a secret, and a pin too many. A failure to save is only logged.
    [[nodiscard]] bool pin(ClipId id, bool on);
    void remove(ClipId id);
    /// Drops all but the pins.
    void retain_pinned();

private:
    struct UnreadPicture {
        ClipId id;
        std::string file;
    };

    [[nodiscard]] Moment now() const;
    void emit_clips_changed();

    // Called with the lock held.
    void read_pins();
    void retry_pins();
    void save_pins();

    // The keeper's thread.
    void keep(Wakeup& wakeup);
    [[nodiscard]] bool read_next_picture();
    [[nodiscard]] bool expire_secrets();

    const PinFiles files_;
    const Clock& clock_;
    Events& events_;
    Log& log_;

    mutable std::mutex mutex_;
    History history_;
    ClipId next_id_ = 1;
    Recording recording_ = 0;
    std::optional<Error> pins_unread_;
    std::vector<UnreadPicture> unread_pictures_;

    Worker keeper_;
};

}  // namespace quillet::clips
