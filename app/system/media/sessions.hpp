// The system's media sessions. The thread must be in the multithreaded apartment. A player is waited for as long as it
// takes, unless `stop` is requested.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "app/platform/abi/media_control.hpp"
#include "app/platform/com.hpp"
#include "app/system/media/now_playing.hpp"
#include "base/result.hpp"

namespace quillet::system {

using ISessionManager = winrt::IGlobalSystemMediaTransportControlsSessionManager;
using ISession = winrt::IGlobalSystemMediaTransportControlsSession;
using IMediaProperties = winrt::IGlobalSystemMediaTransportControlsSessionMediaProperties;

struct Track {
    NowPlaying now_playing;
    /// Where its cover comes from.
    ComPtr<IMediaProperties> properties;
};

/// Empty on a Windows that has none.
[[nodiscard]] ComPtr<ISessionManager> request_session_manager(std::stop_token stop = {});

/// The current session if it plays, else the first that plays, else the current one. Empty for no manager.
[[nodiscard]] ComPtr<ISession> pick_media_session(const ComPtr<ISessionManager>& manager);

/// False for no session.
[[nodiscard]] bool session_is_playing(const ComPtr<ISession>& session);

/// No track when the session reports no title.
[[nodiscard]] Result<std::optional<Track>> read_now_playing(const ComPtr<ISession>& session, const Clock& clock,
                                                            std::stop_token stop);

/// A "data:" address; nothing when the track has no picture that the page could show.
[[nodiscard]] std::optional<std::string> read_cover(const ComPtr<IMediaProperties>& properties, std::stop_token stop);

/// Asks for "play", "pause", "next", "previous", or "seek" to `seconds`. True when the player accepted.
[[nodiscard]] bool control_session(const ComPtr<ISession>& session, std::string_view action,
                                   std::optional<double> seconds);

}  // namespace quillet::system
