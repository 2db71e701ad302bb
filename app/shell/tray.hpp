#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>

#include "app/core/events.hpp"
#include "app/core/translations.hpp"
#include "app/platform/window.hpp"
#include "base/handle.hpp"

namespace quillet::shell {

/// The icon in the notification area, and its menu. The icon appears whenever a taskbar does, so it survives a login
/// that is quicker than the taskbar and a taskbar that restarts. `quit` is called for the menu's item, and when
/// Windows ends the session. Main thread only.
class Tray {
public:
    /// Failing to create the icon's window is fatal.
    Tray(const Translator& translator, Events& events, std::function<void()> quit);
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;
    ~Tray();

private:
    std::optional<LRESULT> on_message(const WindowMessage& message);
    void on_tray_icon(UINT event, POINT anchor);
    void on_tray_menu(std::string_view id);
    void show_menu(POINT anchor);
    void add_icon();
    [[nodiscard]] NOTIFYICONDATAW icon_identity() const;

    const Translator& translator_;
    Events& events_;
    std::function<void()> quit_;
    const UINT taskbar_created_ = RegisterWindowMessageW(L"TaskbarCreated");
    Unique<HICON, DestroyIcon> icon_;
    Window window_;
};

}  // namespace quillet::shell
