/*
 * Finds the media session worth showing, reads it and passes the page's commands on to it. Control
 * runs from the manager to a picked session, then to `read_now_playing`, which gathers a
 * `SessionReport` and has `now_playing_of` turn it into a `Track`. The track carries the media
 * properties along, so that `read_cover` can load the picture later and separately, as it takes
 * several more waits. Commands go through `control_session`, which waits for the player's answer.
 * Calls are chained by handing one call's result to the next, so errors are mostly looked at once,
 * at the end of a chain.
 */
#include "app/system/media/sessions.hpp"

#include "app/platform/abi/data_reader.hpp"
#include "app/platform/winrt_async.hpp"
#include "base/unicode.hpp"

namespace quillet::system {
namespace {

using namespace winrt;

using IManagerStatics = IGlobalSystemMediaTransportControlsSessionManagerStatics;
using ITimeline = IGlobalSystemMediaTransportControlsSessionTimelineProperties;
using IPlayback = IGlobalSystemMediaTransportControlsSessionPlaybackInfo;
using IControls = IGlobalSystemMediaTransportControlsSessionPlaybackControls;
using PlaybackStatus = GlobalSystemMediaTransportControlsSessionPlaybackStatus;

// Values stay in the player's ticks here; `now_playing_of` makes seconds of them. The report is
// filled in only after all the reads have succeeded.
Result<void> read_timeline(const ComPtr<ISession>& session, SessionReport& report) {
    ASSIGN_OR_RETURN(const auto timeline, call(session, &ISession::GetTimelineProperties));
    ASSIGN_OR_RETURN(const TimeSpan start, call(timeline, &ITimeline::get_StartTime));
    ASSIGN_OR_RETURN(const TimeSpan position, call(timeline, &ITimeline::get_Position));
    ASSIGN_OR_RETURN(const TimeSpan end, call(timeline, &ITimeline::get_EndTime));
    ASSIGN_OR_RETURN(const DateTime updated, call(timeline, &ITimeline::get_LastUpdatedTime));
    report.start = start.Duration;
    report.position = position.Duration;
    report.end = end.Duration;
    report.updated = updated.UniversalTime;
    return {};
}

Result<void> read_playback(const ComPtr<ISession>& session, SessionReport& report) {
    ASSIGN_OR_RETURN(const auto playback, call(session, &ISession::GetPlaybackInfo));
    ASSIGN_OR_RETURN(const PlaybackStatus status, call(playback, &IPlayback::get_PlaybackStatus));
    report.playing = status == PlaybackStatus::Playing;

    ASSIGN_OR_RETURN(const auto controls, call(playback, &IPlayback::get_Controls));
    // One of the three is enough, because `set_playing` can make do with either kind of request.
    // The loop must stop at the first that is enabled, or the next answer would overwrite it: with
    // the toggle off and pause on, it ends at the second with true.
    for (const auto enabled :
         {&IControls::get_IsPlayPauseToggleEnabled, &IControls::get_IsPauseEnabled, &IControls::get_IsPlayEnabled}) {
        ASSIGN_OR_RETURN(report.can_toggle, call(controls, enabled));
        if (report.can_toggle) break;
    }
    ASSIGN_OR_RETURN(report.can_next, call(controls, &IControls::get_IsNextEnabled));
    ASSIGN_OR_RETURN(report.can_previous, call(controls, &IControls::get_IsPreviousEnabled));
    ASSIGN_OR_RETURN(report.can_seek, call(controls, &IControls::get_IsPlaybackPositionEnabled));
    return {};
}

// Goes from the thumbnail's reference to an opened stream, and from there to a reader that loads
// the bytes. Both the opening and the loading are waited for, and `stop` can end either wait.
Result<std::string> thumbnail_bytes(const ComPtr<IMediaProperties>& properties, const std::stop_token& stop) {
    const auto thumbnail = call(properties, &IMediaProperties::get_Thumbnail);
    const auto stream = wait_completed(call(thumbnail, &IRandomAccessStreamReference::OpenReadAsync), stop);
    ASSIGN_OR_RETURN(const UINT64 size, call(stream, &IRandomAccessStream::get_Size));
    // Checked before anything is loaded, so an oversized picture costs no memory. The limit of 3
    // MiB also makes the later cast of the size to `UINT32` lossless.
    if (size == 0 || size > kMaxCoverBytes) return fail("empty or too large");

    ASSIGN_OR_RETURN(const auto input, as<IInputStream>(stream));
    const auto reader =
        call(statics<IDataReaderFactory>(kDataReaderClass), &IDataReaderFactory::CreateDataReader, input.get());
    const auto loading = call(reader, &IDataReader::LoadAsync, static_cast<UINT32>(size));
    ASSIGN_OR_RETURN(const UINT32 loaded, wait_completed(loading, stop));
    // Sized by what has arrived, which may be less than the stream's size, so that `ReadBytes`
    // asks for no more than the reader holds.
    std::string bytes(loaded, '\0');
    RETURN_IF_ERROR(perform(reader, &IDataReader::ReadBytes, loaded, reinterpret_cast<UINT8*>(bytes.data())));
    return bytes;
}

// A request that could not be made, or whose wait failed, counts as refused. No stop token is
// passed, so this waits for as long as the player takes.
bool accepted(const Result<ComPtr<IAsyncOperation<bool>>>& request) {
    return wait_completed(request).value_or(false);
}

/// Some players know only the toggle, which must not be sent to one that is in the wanted state already.
bool set_playing(const ComPtr<ISession>& session, bool playing) {
    // The explicit request goes first because it cannot reverse the state. If a playing session
    // refuses to pause, its state still differs from the wanted one and the toggle is tried; if it
    // is paused already, no toggle is sent.
    if (accepted(call(session, playing ? &ISession::TryPlayAsync : &ISession::TryPauseAsync))) return true;
    return session_is_playing(session) != playing && accepted(call(session, &ISession::TryTogglePlayPauseAsync));
}

bool seek_media(const ComPtr<ISession>& session, std::optional<double> seconds) {
    // The page counts seconds from the item's start, but the player wants a place on its own
    // timeline, which need not begin at 0. With a start of 50,000,000 ticks, 12 seconds becomes
    // 170,000,000.
    const auto start = call(call(session, &ISession::GetTimelineProperties), &ITimeline::get_StartTime);
    return start &&
           accepted(call(session, &ISession::TryChangePlaybackPositionAsync, seek_target(start->Duration, seconds)));
}

}  // namespace

ComPtr<ISessionManager> request_session_manager(std::stop_token stop) {
    const auto request = call(statics<IManagerStatics>(kMediaManagerClass), &IManagerStatics::RequestAsync);
    return wait_completed(request, stop).value_or(nullptr);
}

ComPtr<ISession> pick_media_session(const ComPtr<ISessionManager>& manager) {
    const ComPtr<ISession> current = call(manager, &ISessionManager::GetCurrentSession).value_or(nullptr);
    if (session_is_playing(current)) return current;
    const auto list = call(manager, &ISessionManager::GetSessions);
    if (!list) return nullptr;
    // The first match wins, so among several playing sessions the order of the system's list
    // decides.
    for (const ComPtr<ISession>& session : items(list)) {
        if (session_is_playing(session)) return session;
    }
    return current;
}

// A failure anywhere in the chain does not equal `Playing`, so a session that cannot be read
// counts as not playing.
bool session_is_playing(const ComPtr<ISession>& session) {
    return call(call(session, &ISession::GetPlaybackInfo), &IPlayback::get_PlaybackStatus) == PlaybackStatus::Playing;
}

Result<std::optional<Track>> read_now_playing(const ComPtr<ISession>& session, const Clock& clock,
                                              std::stop_token stop) {
    ASSIGN_OR_RETURN(auto properties, wait_completed(call(session, &ISession::TryGetMediaPropertiesAsync), stop));
    SessionReport report;
    ASSIGN_OR_RETURN(report.title, call(properties, &IMediaProperties::get_Title));
    // Tested before the other reads, so an untitled session costs no further calls and is no
    // error. The title is stored untrimmed, as `now_playing_of` trims it.
    if (trim(report.title).empty()) return std::nullopt;

    ASSIGN_OR_RETURN(report.artist, call(properties, &IMediaProperties::get_Artist));
    ASSIGN_OR_RETURN(report.app_id, call(session, &ISession::get_SourceAppUserModelId));
    RETURN_IF_ERROR(read_timeline(session, report));
    RETURN_IF_ERROR(read_playback(session, report));
    // The clock is read after the player's answers, so an update time set just before is not taken
    // for one in the future.
    return Track{now_playing_of(report, clock.wall()), std::move(properties)};
}

std::optional<std::string> read_cover(const ComPtr<IMediaProperties>& properties, std::stop_token stop) {
    return cover_data_url(thumbnail_bytes(properties, stop).value_or(""));
}

// For the first two actions the comparison with "play" doubles as the wanted state. An unknown
// action returns false without a call to the session. A seek without `seconds` goes to the start.
bool control_session(const ComPtr<ISession>& session, std::string_view action, std::optional<double> seconds) {
    if (action == "play" || action == "pause") return set_playing(session, action == "play");
    if (action == "next") return accepted(call(session, &ISession::TrySkipNextAsync));
    if (action == "previous") return accepted(call(session, &ISession::TrySkipPreviousAsync));
    return action == "seek" && seek_media(session, seconds);
}

}  // namespace quillet::system
