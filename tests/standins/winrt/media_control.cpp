/*
 * Plays the system's media sessions from the scene. Control runs from the statics to a manager,
 * from there to its sessions, and from a session to its media properties, timeline and playback
 * state. The types hold no playback data of their own: each getter names a scene member and
 * returns what stands there. Managers and sessions also take event handlers, which are registered
 * by event name and removed by token.
 */
#include "app/platform/abi/media_control.hpp"

#include "tests/standins/winrt/buffer.hpp"
#include "tests/standins/winrt/classes.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

using IProperties = IGlobalSystemMediaTransportControlsSessionMediaProperties;
using ITimeline = IGlobalSystemMediaTransportControlsSessionTimelineProperties;
using IControls = IGlobalSystemMediaTransportControlsSessionPlaybackControls;
using IPlayback = IGlobalSystemMediaTransportControlsSessionPlaybackInfo;
using ISession = IGlobalSystemMediaTransportControlsSession;
using IManager = IGlobalSystemMediaTransportControlsSessionManager;

// A reference that holds no bytes; they come with the Stream that opening it yields.
struct Thumbnail final : RuntimeObject<IRandomAccessStreamReference> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE OpenReadAsync(IAsyncOperation<IRandomAccessStreamWithContentType*>** operation) override {
        // The operation's result is a Stream over the "OpenRead" member, whose "Base64" text holds
        // the picture's bytes. A data reader can then be made over that same Stream.
        return answer_call<Stream>("OpenRead", operation);
    }
};

// What TryGetMediaPropertiesAsync results in. Title and artist are plain text, while the thumbnail
// is an object with a place of its own.
struct Properties final : RuntimeObject<IProperties> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Title(HSTRING* value) override { return answer("Title", value); }
    HRESULT STDMETHODCALLTYPE get_Artist(HSTRING* value) override { return answer("Artist", value); }
    HRESULT STDMETHODCALLTYPE get_Thumbnail(IRandomAccessStreamReference** value) override {
        // A null "Thumbnail" gives a null pointer with success, so a caller must check the pointer
        // as well as the result code.
        return answer<Thumbnail>("Thumbnail", value);
    }
};

// Times are written as bare numbers of 100-nanosecond ticks: an "EndTime" of 1800000000 is 180
// seconds.
struct Timeline final : RuntimeObject<ITimeline> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_StartTime(TimeSpan* value) override { return answer("StartTime", value); }
    HRESULT STDMETHODCALLTYPE get_EndTime(TimeSpan* value) override { return answer("EndTime", value); }
    HRESULT STDMETHODCALLTYPE get_Position(TimeSpan* value) override { return answer("Position", value); }
    // A point in time rather than a span, though the scene writes it as a tick count too. Position
    // is the value as of this moment.
    HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(DateTime* value) override { return answer("LastUpdatedTime", value); }
};

// Flags that tell which commands a session accepts. They are independent of the Try calls on
// Session, which do not consult them.
struct Controls final : RuntimeObject<IControls> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_IsPlayEnabled(bool* value) override { return answer("IsPlayEnabled", value); }
    HRESULT STDMETHODCALLTYPE get_IsPauseEnabled(bool* value) override { return answer("IsPauseEnabled", value); }
    HRESULT STDMETHODCALLTYPE get_IsNextEnabled(bool* value) override { return answer("IsNextEnabled", value); }
    HRESULT STDMETHODCALLTYPE get_IsPreviousEnabled(bool* value) override { return answer("IsPreviousEnabled", value); }
    HRESULT STDMETHODCALLTYPE get_IsPlayPauseToggleEnabled(bool* value) override {
        return answer("IsPlayPauseToggleEnabled", value);
    }
    HRESULT STDMETHODCALLTYPE get_IsPlaybackPositionEnabled(bool* value) override {
        return answer("IsPlaybackPositionEnabled", value);
    }
};

// Groups the flags and the status, so that a caller gets both from one GetPlaybackInfo call.
struct Playback final : RuntimeObject<IPlayback> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Controls(IControls** value) override { return answer<Controls>("Controls", value); }
    HRESULT STDMETHODCALLTYPE
    get_PlaybackStatus(GlobalSystemMediaTransportControlsSessionPlaybackStatus* value) override {
        // The scene gives the enum's number, not its name.
        return answer("PlaybackStatus", value);
    }
};

// Member names in the scene follow the method without its Async ending, so TryPlayAsync is
// answered by "TryPlay".
struct Session final : RuntimeObject<ISession> {
    // Session and Manager pass Life::live, and they are the two types here that register event
    // handlers.
    explicit Session(const Place& place) : RuntimeObject(place, Life::live) {}

    HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING* value) override {
        return answer("SourceAppUserModelId", value);
    }
    HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(IAsyncOperation<IProperties*>** operation) override {
        // The operation is made first and the Properties object only when its result is fetched.
        return answer_call<Properties>("TryGetMediaProperties", operation);
    }
    HRESULT STDMETHODCALLTYPE GetTimelineProperties(ITimeline** value) override {
        // Unlike the media properties, timeline and playback info are returned at once, without an
        // operation.
        return answer<Timeline>("GetTimelineProperties", value);
    }
    HRESULT STDMETHODCALLTYPE GetPlaybackInfo(IPlayback** value) override {
        return answer<Playback>("GetPlaybackInfo", value);
    }
    HRESULT STDMETHODCALLTYPE TryPlayAsync(IAsyncOperation<bool>** operation) override {
        // The result is the scene's own bool for this command. Nothing in this type changes the
        // playback status to match, so the scene has to show the effect.
        return answer_call("TryPlay", operation);
    }
    HRESULT STDMETHODCALLTYPE TryPauseAsync(IAsyncOperation<bool>** operation) override {
        return answer_call("TryPause", operation);
    }
    HRESULT STDMETHODCALLTYPE TrySkipNextAsync(IAsyncOperation<bool>** operation) override {
        return answer_call("TrySkipNext", operation);
    }
    HRESULT STDMETHODCALLTYPE TrySkipPreviousAsync(IAsyncOperation<bool>** operation) override {
        return answer_call("TrySkipPrevious", operation);
    }
    HRESULT STDMETHODCALLTYPE TryTogglePlayPauseAsync(IAsyncOperation<bool>** operation) override {
        return answer_call("TryTogglePlayPause", operation);
    }
    HRESULT STDMETHODCALLTYPE TryChangePlaybackPositionAsync(INT64 ticks, IAsyncOperation<bool>** operation) override {
        // The requested position goes along with the call in ticks, so 300000000 asks for 30
        // seconds. The timeline's "Position" is not altered here.
        return answer_call("TryChangePlaybackPosition", operation, ticks);
    }
    HRESULT STDMETHODCALLTYPE add_TimelinePropertiesChanged(TimelinePropertiesChangedHandler* handler,
                                                            EventRegistrationToken* token) override {
        // The event name is the key that ties the handler to its event, so it must match the name
        // that the scene uses.
        return add_handler("TimelinePropertiesChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_TimelinePropertiesChanged(EventRegistrationToken token) override {
        // The event name is not passed, so the token alone has to identify the handler among this
        // session's three events.
        return remove_handler(token);
    }
    HRESULT STDMETHODCALLTYPE add_PlaybackInfoChanged(PlaybackInfoChangedHandler* handler,
                                                      EventRegistrationToken* token) override {
        return add_handler("PlaybackInfoChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_PlaybackInfoChanged(EventRegistrationToken token) override {
        return remove_handler(token);
    }
    HRESULT STDMETHODCALLTYPE add_MediaPropertiesChanged(MediaPropertiesChangedHandler* handler,
                                                         EventRegistrationToken* token) override {
        return add_handler("MediaPropertiesChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_MediaPropertiesChanged(EventRegistrationToken token) override {
        return remove_handler(token);
    }
};

struct Manager final : RuntimeObject<IManager> {
    explicit Manager(const Place& place) : RuntimeObject(place, Life::live) {}

    HRESULT STDMETHODCALLTYPE GetCurrentSession(ISession** value) override {
        // With no current session the scene holds null, and the caller gets a null pointer with
        // success.
        return answer<Session>("GetCurrentSession", value);
    }
    HRESULT STDMETHODCALLTYPE GetSessions(IVectorView<ISession*>** value) override {
        // The same Class argument as above, but the vector view type of the out pointer makes this
        // a list of sessions, built from a scene array.
        return answer<Session>("GetSessions", value);
    }
    HRESULT STDMETHODCALLTYPE add_CurrentSessionChanged(CurrentSessionChangedHandler* handler,
                                                        EventRegistrationToken* token) override {
        return add_handler("CurrentSessionChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_CurrentSessionChanged(EventRegistrationToken token) override {
        return remove_handler(token);
    }
    HRESULT STDMETHODCALLTYPE add_SessionsChanged(SessionsChangedHandler* handler,
                                                  EventRegistrationToken* token) override {
        // Tells of changes to the list of sessions; a change of the current one has its own event
        // above.
        return add_handler("SessionsChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_SessionsChanged(EventRegistrationToken token) override {
        return remove_handler(token);
    }
};

struct ManagerStatics final : RuntimeObject<IGlobalSystemMediaTransportControlsSessionManagerStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE RequestAsync(IAsyncOperation<IManager*>** operation) override {
        // The manager arrives through an operation, so a scene can delay or fail it with "$delay"
        // or "$fail" at "Request".
        return answer_call<Manager>("Request", operation);
    }
};

}  // namespace

ComPtr<IUnknown> media_manager_statics(const Place& place) {
    return make_com<ManagerStatics>(place).as<IUnknown>();
}

}  // namespace quillet::standin
