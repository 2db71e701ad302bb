// Windows.Media.Control: what other apps are playing, and their transport controls.
#pragma once

#include "app/platform/abi/streams.hpp"

namespace quillet::winrt {

// Finds the media sessions of other apps, reads what they play and sends them commands. The
// manager comes from RequestAsync on the class's activation factory, and sessions come from the
// manager, either the current one or the whole list. A session hands out its timeline and playback
// state directly, but title, artist and thumbnail through an asynchronous operation. Events on the
// manager tell that the set of sessions or the current one changed; events on a session tell that
// its own data changed. Each event is added with a handler and removed with the token that adding
// it returned.
inline constexpr char kMediaManagerClass[] = "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";

// Playing is the only value that means the position is moving. Changing is a passing state between
// others, so it should not be read as a stop.
enum class GlobalSystemMediaTransportControlsSessionPlaybackStatus : INT32 {
    Closed = 0,
    Opened = 1,
    Changing = 2,
    Stopped = 3,
    Playing = 4,
    Paused = 5
};

// Left incomplete, since the handlers only pass pointers to them. A handler can therefore read
// nothing from its arguments and has to ask the sender for the new values.
struct ICurrentSessionChangedEventArgs;
struct IMediaPropertiesChangedEventArgs;
struct IPlaybackInfoChangedEventArgs;
struct ISessionsChangedEventArgs;
struct ITimelinePropertiesChangedEventArgs;

struct IGlobalSystemMediaTransportControlsSessionMediaProperties : IInspectable {
    // The caller owns the returned HSTRING and frees it with WindowsDeleteString. An empty title
    // arrives as a null HSTRING, which is a valid empty string and not an error.
    virtual HRESULT STDMETHODCALLTYPE get_Title(HSTRING* value) = 0;
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE get_Artist(HSTRING* value) = 0;
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    // This is a reference to a stream, not the image itself: OpenReadAsync on it starts a second
    // asynchronous step. The pointer can be null with a successful result when the app supplies no
    // picture.
    virtual HRESULT STDMETHODCALLTYPE get_Thumbnail(IRandomAccessStreamReference** value) = 0;
};

// Start, end and position are spans in units of 100 ns, so a track of 3 minutes that starts at 0
// has an end of 1,800,000,000. The length is end minus start, as the start need not be 0.
struct IGlobalSystemMediaTransportControlsSessionTimelineProperties : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_StartTime(TimeSpan* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EndTime(TimeSpan* value) = 0;
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    virtual HRESULT STDMETHODCALLTYPE get_Position(TimeSpan* value) = 0;
    // The position holds for this moment, not for the time of the call. If the position is 60 s,
    // the update was 5 s ago and the track plays at normal speed, it is now at 65 s. A paused
    // track needs no such correction.
    virtual HRESULT STDMETHODCALLTYPE get_LastUpdatedTime(DateTime* value) = 0;
};

// Tells which commands the app currently accepts, so each flag pairs with a request on the
// session: the one for next with TrySkipNextAsync, the one for the position with
// TryChangePlaybackPositionAsync.
struct IGlobalSystemMediaTransportControlsSessionPlaybackControls : IInspectable {
    // A WinRT boolean is one byte, as bool is here. The four-byte BOOL of Win32 would leave three
    // bytes of the result unwritten.
    virtual HRESULT STDMETHODCALLTYPE get_IsPlayEnabled(bool* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsPauseEnabled(bool* value) = 0;
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    virtual HRESULT STDMETHODCALLTYPE get_IsNextEnabled(bool* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsPreviousEnabled(bool* value) = 0;
    QUILLET_UNUSED_SLOT(14);
    QUILLET_UNUSED_SLOT(15);
    virtual HRESULT STDMETHODCALLTYPE get_IsPlayPauseToggleEnabled(bool* value) = 0;
    QUILLET_UNUSED_SLOT(17);
    QUILLET_UNUSED_SLOT(18);
    QUILLET_UNUSED_SLOT(19);
    virtual HRESULT STDMETHODCALLTYPE get_IsPlaybackPositionEnabled(bool* value) = 0;
};

// Controls and status come from one object, fetched anew through GetPlaybackInfo after a
// PlaybackInfoChanged event.
struct IGlobalSystemMediaTransportControlsSessionPlaybackInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE
    get_Controls(IGlobalSystemMediaTransportControlsSessionPlaybackControls** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_PlaybackStatus(GlobalSystemMediaTransportControlsSessionPlaybackStatus* value) = 0;
};

struct IGlobalSystemMediaTransportControlsSession : IInspectable {
    // Identifies the app that owns the session. It is an identifier and not a name meant for
    // display.
    virtual HRESULT STDMETHODCALLTYPE get_SourceAppUserModelId(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryGetMediaPropertiesAsync(
        IAsyncOperation<IGlobalSystemMediaTransportControlsSessionMediaProperties*>** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    GetTimelineProperties(IGlobalSystemMediaTransportControlsSessionTimelineProperties** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    GetPlaybackInfo(IGlobalSystemMediaTransportControlsSessionPlaybackInfo** result) = 0;
    // S_OK from a Try method means only that the request was started. The bool from GetResults
    // tells whether it was accepted, and it can be false although the operation completed without
    // error.
    virtual HRESULT STDMETHODCALLTYPE TryPlayAsync(IAsyncOperation<bool>** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryPauseAsync(IAsyncOperation<bool>** operation) = 0;
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    QUILLET_UNUSED_SLOT(14);
    QUILLET_UNUSED_SLOT(15);
    // The four placeholders above fill 12 to 15, which puts this method at 16. If one were
    // dropped, the call would reach a different method of the session without any compile error.
    virtual HRESULT STDMETHODCALLTYPE TrySkipNextAsync(IAsyncOperation<bool>** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE TrySkipPreviousAsync(IAsyncOperation<bool>** operation) = 0;
    QUILLET_UNUSED_SLOT(18);
    QUILLET_UNUSED_SLOT(19);
    virtual HRESULT STDMETHODCALLTYPE TryTogglePlayPauseAsync(IAsyncOperation<bool>** operation) = 0;
    QUILLET_UNUSED_SLOT(21);
    QUILLET_UNUSED_SLOT(22);
    QUILLET_UNUSED_SLOT(23);
    // The position is a plain count of 100 ns and not a TimeSpan. To seek to 90 s, pass
    // 900,000,000.
    virtual HRESULT STDMETHODCALLTYPE TryChangePlaybackPositionAsync(INT64 requested_playback_position,
                                                                     IAsyncOperation<bool>** operation) = 0;
    // The token is written when the handler is added and has to be kept, because remove takes the
    // token and not the handler. The session holds a reference to the handler until then.
    virtual HRESULT STDMETHODCALLTYPE add_TimelinePropertiesChanged(
        TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, ITimelinePropertiesChangedEventArgs*>* handler,
        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_TimelinePropertiesChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_PlaybackInfoChanged(
        TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, IPlaybackInfoChangedEventArgs*>* handler,
        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_PlaybackInfoChanged(EventRegistrationToken token) = 0;
    // The event carries no title or artist, so the handler's owner calls
    // TryGetMediaPropertiesAsync again.
    virtual HRESULT STDMETHODCALLTYPE add_MediaPropertiesChanged(
        TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, IMediaPropertiesChangedEventArgs*>* handler,
        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_MediaPropertiesChanged(EventRegistrationToken token) = 0;
};

struct IGlobalSystemMediaTransportControlsSessionManager : IInspectable {
    // Succeeds with a null pointer when no app has a session, so the result needs a test beyond
    // the HRESULT.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSession(IGlobalSystemMediaTransportControlsSession** result) = 0;
    // The items are read with GetAt for indexes from 0 to the size minus 1, and each returned
    // session pointer is a reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE
    GetSessions(IVectorView<IGlobalSystemMediaTransportControlsSession*>** result) = 0;
    // A change of the current session leaves handlers registered on the old session. They have to
    // be removed there with their own tokens.
    virtual HRESULT STDMETHODCALLTYPE add_CurrentSessionChanged(
        TypedEventHandler<IGlobalSystemMediaTransportControlsSessionManager*, ICurrentSessionChangedEventArgs*>*
            handler,
        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_CurrentSessionChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_SessionsChanged(
        TypedEventHandler<IGlobalSystemMediaTransportControlsSessionManager*, ISessionsChangedEventArgs*>* handler,
        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_SessionsChanged(EventRegistrationToken token) = 0;
};

// Implemented by the activation factory of the class and not by the manager object.
struct IGlobalSystemMediaTransportControlsSessionManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE
    RequestAsync(IAsyncOperation<IGlobalSystemMediaTransportControlsSessionManager*>** operation) = 0;
};

using MediaManagerHandler = AsyncOperationCompletedHandler<IGlobalSystemMediaTransportControlsSessionManager*>;

using MediaPropertiesHandler =
    AsyncOperationCompletedHandler<IGlobalSystemMediaTransportControlsSessionMediaProperties*>;

using MediaRequestHandler = AsyncOperationCompletedHandler<bool>;

using TimelinePropertiesChangedHandler =
    TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, ITimelinePropertiesChangedEventArgs*>;

using PlaybackInfoChangedHandler =
    TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, IPlaybackInfoChangedEventArgs*>;

using MediaPropertiesChangedHandler =
    TypedEventHandler<IGlobalSystemMediaTransportControlsSession*, IMediaPropertiesChangedEventArgs*>;

using CurrentSessionChangedHandler =
    TypedEventHandler<IGlobalSystemMediaTransportControlsSessionManager*, ICurrentSessionChangedEventArgs*>;

using SessionsChangedHandler =
    TypedEventHandler<IGlobalSystemMediaTransportControlsSessionManager*, ISessionsChangedEventArgs*>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionMediaProperties, 0x68856cf6, 0xadb4, 0x54b2,
                0xac, 0x16, 0x05, 0x83, 0x79, 0x07, 0xac, 0xb6);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionTimelineProperties, 0xede34136, 0x6f25,
                0x588d, 0x8e, 0xcf, 0xea, 0x5b, 0x67, 0x35, 0xaa, 0xa5);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionPlaybackControls, 0x6501a3e6, 0xbc7a, 0x503a,
                0xbb, 0x1b, 0x68, 0xf1, 0x58, 0xf3, 0xfb, 0x03);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionPlaybackInfo, 0x94b4b6cf, 0xe8ba, 0x51ad,
                0x87, 0xa7, 0xc1, 0x0a, 0xde, 0x10, 0x61, 0x27);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSession, 0x7148c835, 0x9b14, 0x5ae2, 0xab, 0x85,
                0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionManager, 0xcace8eac, 0xe86e, 0x504a, 0xab,
                0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49);
__CRT_UUID_DECL(quillet::winrt::IGlobalSystemMediaTransportControlsSessionManagerStatics, 0x2050c4ee, 0x11a0, 0x57de,
                0xae, 0xd7, 0xc9, 0x7c, 0x70, 0x33, 0x82, 0x45);
__CRT_UUID_DECL(quillet::winrt::MediaManagerHandler, 0x10f0074e, 0x923d, 0x5510, 0x8f, 0x4a, 0xdd, 0xe3, 0x77, 0x54,
                0xca, 0x0e);
__CRT_UUID_DECL(quillet::winrt::MediaPropertiesHandler, 0x84593a3d, 0x951a, 0x55b6, 0x83, 0x53, 0x52, 0x05, 0xe5, 0x77,
                0x79, 0x7b);
__CRT_UUID_DECL(quillet::winrt::MediaRequestHandler, 0xc1d3d1a2, 0xae17, 0x5a5f, 0xb5, 0xa2, 0xbd, 0xcc, 0x88, 0x44,
                0x88, 0x9a);
// The alias is also needed by the macro: a TypedEventHandler written out has a comma between its
// template arguments, which the preprocessor would take as the end of the first macro argument.
__CRT_UUID_DECL(quillet::winrt::TimelinePropertiesChangedHandler, 0xe8bf62af, 0xfac1, 0x5fff, 0x90, 0x53, 0x0b, 0xf1,
                0x91, 0xae, 0x77, 0x7e);
__CRT_UUID_DECL(quillet::winrt::PlaybackInfoChangedHandler, 0x2bdf1426, 0xd41f, 0x5896, 0x89, 0x7f, 0xef, 0xc0, 0xb0,
                0xfa, 0x73, 0x92);
__CRT_UUID_DECL(quillet::winrt::MediaPropertiesChangedHandler, 0x0f2ce2b7, 0xafa7, 0x5ed0, 0x8c, 0xb6, 0x8c, 0x40, 0xcf,
                0x9b, 0x3a, 0x5f);
__CRT_UUID_DECL(quillet::winrt::CurrentSessionChangedHandler, 0x228bd0ed, 0x1fa2, 0x5e9b, 0xa6, 0xec, 0x42, 0x56, 0x61,
                0x73, 0x10, 0x3b);
__CRT_UUID_DECL(quillet::winrt::SessionsChangedHandler, 0x2e2a8630, 0xdc8c, 0x530a, 0x97, 0x46, 0xbc, 0x98, 0x4d, 0x4b,
                0x02, 0x9e);
