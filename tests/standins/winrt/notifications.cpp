/*
 * Plays the notification listener, the names of known bindings and the toast mode from the scene.
 * The listener's statics give the listener, whose query yields user notifications; each of these
 * leads to its app's details and, through notification, visual and binding, to its text elements.
 * The three statics at the end are activated separately and share no state here.
 */
#include "app/platform/abi/notifications.hpp"

#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct DisplayInfo final : RuntimeObject<IAppDisplayInfo> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_DisplayName(HSTRING* value) override { return answer("DisplayName", value); }
};

// Describes the app that sent a notification. The display name sits one object deeper than the
// app's identifier.
struct AppInfo final : RuntimeObject<IAppInfo> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_AppUserModelId(HSTRING* value) override { return answer("AppUserModelId", value); }
    HRESULT STDMETHODCALLTYPE get_DisplayInfo(IAppDisplayInfo** value) override {
        return answer<DisplayInfo>("DisplayInfo", value);
    }
};

// One line of a notification's text, as an item of the list that a binding returns.
struct TextElement final : RuntimeObject<IAdaptiveNotificationText> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Text(HSTRING* value) override { return answer("Text", value); }
};

struct Binding final : RuntimeObject<INotificationBinding> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetTextElements(IVectorView<IAdaptiveNotificationText*>** value) override {
        // The scene holds an array here, and each element becomes a TextElement when it is fetched
        // by index.
        return answer<TextElement>("GetTextElements", value);
    }
};

/// Its members are its bindings, by name.
struct Visual final : RuntimeObject<INotificationVisual> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetBinding(HSTRING name, INotificationBinding** binding) override {
        // The caller's text picks the member, so a name that the scene gives no binding for yields
        // no Binding object.
        return answer<Binding>(text_of(name), binding);
    }
};

// Only a step on the way to the visual.
struct Notification final : RuntimeObject<INotification> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Visual(INotificationVisual** value) override {
        return answer<Visual>("Visual", value);
    }
};

// Wraps a notification with its sender and its number.
struct UserNotification final : RuntimeObject<IUserNotification> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Notification(INotification** value) override {
        return answer<Notification>("Notification", value);
    }
    HRESULT STDMETHODCALLTYPE get_AppInfo(IAppInfo** value) override { return answer<AppInfo>("AppInfo", value); }
    // The number a caller passes to RemoveNotification to name this notification.
    HRESULT STDMETHODCALLTYPE get_Id(UINT32* value) override { return answer("Id", value); }
};

struct Listener final : RuntimeObject<IUserNotificationListener> {
    // Passes Life::live, being the one type here that registers event handlers.
    explicit Listener(const Place& place) : RuntimeObject(place, Life::live) {}

    HRESULT STDMETHODCALLTYPE
    RequestAccessAsync(IAsyncOperation<UserNotificationListenerAccessStatus>** operation) override {
        // Answered by a different member than GetAccessStatus, so a scene can let the status
        // before the request differ from the outcome of the request.
        return answer_call("RequestAccess", operation);
    }
    HRESULT STDMETHODCALLTYPE GetAccessStatus(UserNotificationListenerAccessStatus* status) override {
        // The status is written straight to the out pointer; no operation is involved.
        return answer_call("GetAccessStatus", status);
    }
    HRESULT STDMETHODCALLTYPE add_NotificationChanged(NotificationChangedHandler* handler,
                                                      EventRegistrationToken* token) override {
        return add_handler("NotificationChanged", handler, token);
    }
    HRESULT STDMETHODCALLTYPE remove_NotificationChanged(EventRegistrationToken token) override {
        // The token alone identifies the handler to remove.
        return remove_handler(token);
    }
    HRESULT STDMETHODCALLTYPE GetNotificationsAsync(
        NotificationKinds kinds, IAsyncOperation<IVectorView<IUserNotification*>*>** operation) override {
        // The kinds go along with the call, but nothing here filters by them: the scene's array is
        // the result. It arrives as an operation, then a list, then UserNotification items.
        return answer_call<UserNotification>("GetNotifications", operation, kinds);
    }
    // Has no out value, so it goes through act. The scene's list of notifications is not edited
    // here.
    HRESULT STDMETHODCALLTYPE RemoveNotification(UINT32 id) override { return act("RemoveNotification", id); }
};

struct ListenerStatics final : RuntimeObject<IUserNotificationListenerStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Current(IUserNotificationListener** value) override {
        return answer<Listener>("Current", value);
    }
};

struct KnownBindingsStatics final : RuntimeObject<IKnownNotificationBindingsStatics> {
    using RuntimeObject::RuntimeObject;

    // A caller passes this text to GetBinding, so the scene must use the same text as the name of
    // the binding in "Visual".
    HRESULT STDMETHODCALLTYPE get_ToastGeneric(HSTRING* value) override { return answer("ToastGeneric", value); }
};

// Tells the notification mode, which the scene gives as the enum's number.
struct ToastManager final : RuntimeObject<IToastNotificationManagerForUser3> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_NotificationMode(ToastNotificationMode* value) override {
        return answer("NotificationMode", value);
    }
};

struct ToastManagerStatics final : RuntimeObject<IToastNotificationManagerStatics5> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** value) override {
        // The out type is plain IInspectable, so the caller has to query the result for
        // IToastNotificationManagerForUser3 before it can read the mode.
        return answer<ToastManager>("GetDefault", value);
    }
};

}  // namespace

ComPtr<IUnknown> notification_listener_statics(const Place& place) {
    // The listener itself is not built here but when get_Current is called.
    return make_com<ListenerStatics>(place).as<IUnknown>();
}

ComPtr<IUnknown> known_bindings_statics(const Place& place) {
    return make_com<KnownBindingsStatics>(place).as<IUnknown>();
}

ComPtr<IUnknown> toast_manager_statics(const Place& place) {
    return make_com<ToastManagerStatics>(place).as<IUnknown>();
}

}  // namespace quillet::standin
