// The notification centre as the Windows Runtime stand-in plays it.

export interface Toast {
  title: string;
  app?: string;
}

/** Where the stand-in keeps the notification centre's listener, for its calls and events. */
export const LISTENER = "/UserNotificationListener/Current";

/** Toasts are numbered in order. A mode other than 0 is the user's wish to be left alone. */
export function noticeScene(toasts: Toast[], NotificationMode = 0) {
  const GetNotifications = toasts.map(({ title, app = "Vendor.Chat" }, id) => ({
    Id: id,
    AppInfo: { AppUserModelId: app, DisplayInfo: { DisplayName: "Chat" } },
    Notification: { Visual: { Generic: { GetTextElements: [{ Text: title }, { Text: "The build is green." }] } } },
  }));
  return {
    KnownNotificationBindings: { ToastGeneric: "Generic" },
    ToastNotificationManager: { GetDefault: { NotificationMode } },
    UserNotificationListener: { Current: { GetAccessStatus: 1, GetNotifications } },
  };
}
