#include "app/system/media/media_thread.hpp"

#include <array>
#include <atomic>

#include "app/platform/winrt_async.hpp"
#include "app/system/media/mixer.hpp"
#include "app/system/media/sessions.hpp"

namespace quillet::system {
namespace {

using namespace std::chrono_literals;
using winrt::Subscription;

constexpr auto kVolumePeriod = 1s;
/// A new track changes its properties, its playback and its timeline within milliseconds.
constexpr auto kDebounce = 30ms;
/// A session cannot be read while its player is between two tracks.
constexpr auto kRetryPause = 120ms;
constexpr int kMaxReads = 4;

/// What has changed, as bits.
enum MediaWake : unsigned { kProperties = 1, kSessions = 2 };

class MediaFollower {
public:
    MediaFollower(const Watch& watch, const Clock& clock, Events& events)
        : watch_(watch), clock_(clock), events_(events) {}

    void run() {
        volume_snapshot();
        open_manager();
        follow(pick_media_session(manager_));
        publish();
        while (watch_.wakeup->wait_for(time_to_next_snapshot())) {
            if (*changes_ != 0) {
                // Switched off while the changes gathered: nothing more is read.
                if (!watch_.wakeup->pause(kDebounce)) return;
                catch_up(changes_->exchange(0));
            }
            // By the clock and not after a quiet second, which a player that reports its position never leaves.
            if (time_to_next_snapshot() <= 0ms && !watch_.stop.stop_requested()) volume_snapshot();
        }
    }

private:
    std::function<void()> report(MediaWake change) const {
        return [changes = changes_, wakeup = watch_.wakeup, change] {
            *changes |= change;
            wakeup->wake();
        };
    }

    void open_manager() {
        manager_ = request_session_manager(watch_.stop);
        manager_events_ = {
            Subscription(manager_, &ISessionManager::add_SessionsChanged, &ISessionManager::remove_SessionsChanged,
                         report(kSessions)),
            Subscription(manager_, &ISessionManager::add_CurrentSessionChanged,
                         &ISessionManager::remove_CurrentSessionChanged, report(kSessions)),
        };
    }

    /// The new subscriptions begin before the old ones end, so that no change falls between them.
    void follow(ComPtr<ISession> session) {
        session_events_ = {
            Subscription(session, &ISession::add_MediaPropertiesChanged, &ISession::remove_MediaPropertiesChanged,
                         report(kProperties)),
            Subscription(session, &ISession::add_PlaybackInfoChanged, &ISession::remove_PlaybackInfoChanged,
                         report(kProperties)),
            Subscription(session, &ISession::add_TimelinePropertiesChanged, &ISession::remove_TimelinePropertiesChanged,
                         report(kProperties)),
        };
        session_ = std::move(session);
    }

    void catch_up(unsigned changes) {
        if ((changes & kSessions) || !session_is_playing(session_)) follow(pick_media_session(manager_));
        publish();
    }

    Result<std::optional<Track>> read_track() const {
        if (!session_) return std::nullopt;
        for (int reads = 1;; ++reads) {
            auto track = read_now_playing(session_, clock_, watch_.stop);
            if (track || reads == kMaxReads || !watch_.wakeup->pause(kRetryPause)) return track;
        }
    }

    void publish() {
        const auto read = read_track();
        // What a stopped thread has to say may be older than what its successor has said.
        if (!read || watch_.stop.stop_requested()) return;
        const std::optional<Track>& track = *read;
        events_.emit_to_island("media", track ? Json(track->now_playing) : Json());
        if (track && track->now_playing.cover != sent_cover_) publish_cover(*track);
    }

    void publish_cover(const Track& track) {
        const std::optional<std::string> data = read_cover(track.properties, watch_.stop);
        if (!data) return;
        sent_cover_ = track.now_playing.cover;
        events_.emit_to_island("media-cover", {{"key", sent_cover_}, {"data", *data}});
    }

    void volume_snapshot() {
        std::optional<Volume> volume = read_volume();
        if (volume != volume_) events_.emit_to_island("volume", volume ? Json(*volume) : Json());
        volume_ = std::move(volume);
        next_snapshot_ = clock_.steady() + kVolumePeriod;
    }

    std::chrono::milliseconds time_to_next_snapshot() const {
        return std::chrono::ceil<std::chrono::milliseconds>(next_snapshot_ - clock_.steady());
    }

    const Watch& watch_;
    const Clock& clock_;
    Events& events_;
    const std::shared_ptr<std::atomic<unsigned>> changes_ = std::make_shared<std::atomic<unsigned>>();

    ComPtr<ISessionManager> manager_;
    std::array<Subscription, 2> manager_events_;
    ComPtr<ISession> session_;
    std::array<Subscription, 3> session_events_;

    std::string sent_cover_;
    std::optional<Volume> volume_;
    SteadyTime next_snapshot_;
};

}  // namespace

void media_thread(const Watch& watch, const Clock& clock, Events& events) {
    MediaFollower(watch, clock, events).run();
}

}  // namespace quillet::system
