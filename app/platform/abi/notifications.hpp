// Windows.UI.Notifications: the toasts of other apps, and whether the user wants to see any.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

// Reads the toasts that other apps have shown, and tells whether toasts are currently held back.
// The listener comes from get_Current on its factory, and its access status has to be Allowed
// before the list is of use. From a listed notification one path leads through IAppInfo to the
// sender's name, the other through the visual and its binding to the lines of text. The template
// name that picks the binding comes from a second factory. The notification mode is a separate
// path, through the toast manager's factory.
inline constexpr char kNotificationListenerClass[] = "Windows.UI.Notifications.Management.UserNotificationListener";
inline constexpr char kKnownBindingsClass[] = "Windows.UI.Notifications.KnownNotificationBindings";
inline constexpr char kToastManagerClass[] = "Windows.UI.Notifications.ToastNotificationManager";

// Unspecified means that the user has not decided yet, which differs from Denied: a request can
// still lead to a decision.
enum class UserNotificationListenerAccessStatus : INT32 { Unspecified = 0, Allowed = 1, Denied = 2 };
// Unsigned, unlike its neighbours, because WinRT represents flag enums as UINT32 and others as
// INT32.
enum class NotificationKinds : UINT32 { Unknown = 0, Toast = 1 };
// Both PriorityOnly and AlarmsOnly hold back ordinary toasts, so a test for Unrestricted is the
// one that tells whether they appear.
enum class ToastNotificationMode : INT32 { Unrestricted = 0, PriorityOnly = 1, AlarmsOnly = 2 };

struct IUserNotificationChangedEventArgs;

struct IAppDisplayInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_DisplayName(HSTRING* value) = 0;
};

// The identifier serves to recognise an app; the name to show the user is one step further, in
// IAppDisplayInfo.
struct IAppInfo : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    virtual HRESULT STDMETHODCALLTYPE get_AppUserModelId(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayInfo(IAppDisplayInfo** value) = 0;
};

struct IAdaptiveNotificationText : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Text(HSTRING* value) = 0;
};

struct INotificationBinding : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    // Five placeholders fill 6 to 10, so this is slot 11. The elements come in order, typically
    // with the title first, and the list can be empty.
    virtual HRESULT STDMETHODCALLTYPE GetTextElements(IVectorView<IAdaptiveNotificationText*>** result) = 0;
};

struct INotificationVisual : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    // Takes the name from get_ToastGeneric. The result can be null with a successful HRESULT when
    // the toast has no binding of that template.
    virtual HRESULT STDMETHODCALLTYPE GetBinding(HSTRING template_name, INotificationBinding** result) = 0;
};

struct INotification : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE get_Visual(INotificationVisual** value) = 0;
};

struct IUserNotification : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Notification(INotification** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AppInfo(IAppInfo** value) = 0;
    // The number that RemoveNotification takes, so it is what to keep in order to dismiss a toast
    // later.
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* value) = 0;
};

struct IUserNotificationListener : IInspectable {
    // May ask the user, and so can stay pending for long. GetAccessStatus gives the present answer
    // at once and asks nothing.
    virtual HRESULT STDMETHODCALLTYPE
    RequestAccessAsync(IAsyncOperation<UserNotificationListenerAccessStatus>** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAccessStatus(UserNotificationListenerAccessStatus* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_NotificationChanged(TypedEventHandler<IUserNotificationListener*, IUserNotificationChangedEventArgs*>* handler,
                            EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NotificationChanged(EventRegistrationToken token) = 0;
    // The operation's result is itself a view, hence the nested generic types: GetResults yields
    // one IVectorView pointer, whose items are then read one by one.
    virtual HRESULT STDMETHODCALLTYPE
    GetNotificationsAsync(NotificationKinds kinds, IAsyncOperation<IVectorView<IUserNotification*>*>** operation) = 0;
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    // Removes the toast from the notification centre of Windows, not merely from a list held by
    // the caller.
    virtual HRESULT STDMETHODCALLTYPE RemoveNotification(UINT32 notification_id) = 0;
};

struct IUserNotificationListenerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Current(IUserNotificationListener** value) = 0;
};

struct IKnownNotificationBindingsStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_ToastGeneric(HSTRING* value) = 0;
};

// Reached by QueryInterface on the object from GetDefault. Windows releases without this interface
// answer E_NOINTERFACE, so the mode may be unavailable.
struct IToastNotificationManagerForUser3 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(ToastNotificationMode* value) = 0;
};

struct IToastNotificationManagerStatics5 : IInspectable {
    // Typed as IInspectable because no method of the object's default interface is used. The
    // pointer type does not alter the slot, and the caller goes on to ask for
    // IToastNotificationManagerForUser3.
    virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** result) = 0;
};

using NotificationListHandler = AsyncOperationCompletedHandler<IVectorView<IUserNotification*>*>;

using NotificationAccessHandler = AsyncOperationCompletedHandler<UserNotificationListenerAccessStatus>;

using NotificationChangedHandler = TypedEventHandler<IUserNotificationListener*, IUserNotificationChangedEventArgs*>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IAppDisplayInfo, 0x1aeb1103, 0xe4d4, 0x41aa, 0xa4, 0xf6, 0xc4, 0xa2, 0x76, 0xe7, 0x9e,
                0xac);
__CRT_UUID_DECL(quillet::winrt::IAppInfo, 0xcf7f59b3, 0x6a09, 0x4de8, 0xa6, 0xc0, 0x57, 0x92, 0xd5, 0x68, 0x80, 0xd1);
__CRT_UUID_DECL(quillet::winrt::IAdaptiveNotificationText, 0x46d4a3be, 0x609a, 0x4326, 0xa4, 0x0b, 0xbf, 0xde, 0x87,
                0x20, 0x34, 0xa3);
__CRT_UUID_DECL(quillet::winrt::INotificationBinding, 0xf29e4b85, 0x0370, 0x4ad3, 0xb4, 0xea, 0xda, 0x9e, 0x35, 0xe7,
                0xea, 0xbf);
__CRT_UUID_DECL(quillet::winrt::INotificationVisual, 0x68835b8e, 0xaa56, 0x4e11, 0x86, 0xd3, 0x5f, 0x9a, 0x69, 0x57,
                0xbc, 0x5b);
__CRT_UUID_DECL(quillet::winrt::INotification, 0x108037fe, 0xeb76, 0x4f82, 0x97, 0xbc, 0xda, 0x07, 0x53, 0x0a, 0x2e,
                0x20);
__CRT_UUID_DECL(quillet::winrt::IUserNotification, 0xadf7e52f, 0x4e53, 0x42d5, 0x9c, 0x33, 0xeb, 0x5e, 0xa5, 0x15, 0xb2,
                0x3e);
__CRT_UUID_DECL(quillet::winrt::IUserNotificationListener, 0x62553e41, 0x8a06, 0x4cef, 0x82, 0x15, 0x60, 0x33, 0xa5,
                0xbe, 0x4b, 0x03);
__CRT_UUID_DECL(quillet::winrt::IUserNotificationListenerStatics, 0xff6123cf, 0x4386, 0x4aa3, 0xb7, 0x3d, 0xb8, 0x04,
                0xe5, 0xb6, 0x3b, 0x23);
__CRT_UUID_DECL(quillet::winrt::IKnownNotificationBindingsStatics, 0x79427bae, 0xa8b7, 0x4d58, 0x89, 0xea, 0x76, 0xa7,
                0xb7, 0xbc, 0xcd, 0xed);
__CRT_UUID_DECL(quillet::winrt::IToastNotificationManagerForUser3, 0x3efcb176, 0x6cc1, 0x56dc, 0x97, 0x3b, 0x25, 0x1f,
                0x7a, 0xac, 0xb1, 0xc5);
__CRT_UUID_DECL(quillet::winrt::IToastNotificationManagerStatics5, 0xd6f5f569, 0xd40d, 0x407c, 0x89, 0x89, 0x88, 0xca,
                0xb4, 0x2c, 0xfd, 0x14);
__CRT_UUID_DECL(quillet::winrt::NotificationListHandler, 0x9e42ed08, 0x45b3, 0x5643, 0xb5, 0xc7, 0xb2, 0x16, 0xf5, 0x78,
                0x15, 0x94);
__CRT_UUID_DECL(quillet::winrt::NotificationAccessHandler, 0xf09e843a, 0x13cb, 0x559b, 0xa9, 0xfc, 0x01, 0x57, 0x22,
                0xc2, 0xcd, 0x57);
// The macro specialises a global template, so these declarations have to stay outside the
// namespace.
__CRT_UUID_DECL(quillet::winrt::NotificationChangedHandler, 0x10242902, 0xb897, 0x5507, 0x99, 0x22, 0x2c, 0x0a, 0x7d,
                0x34, 0x46, 0x4d);
