#include "app/shell/tray.hpp"

#include <windowsx.h>

#include <array>

#include "base/fatal.hpp"
#include "base/wide.hpp"

namespace quillet::shell {
namespace {

constexpr UINT kIconMessage = WM_APP + 1;
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMs = 3'000;
constexpr WORD kIconResource = 1;
constexpr std::wstring_view kTooltip = L"Quillet";

struct MenuItem {
    std::string_view id;
    /// Empty for a separator.
    std::string_view label;
};

constexpr std::array<MenuItem, 5> kMenu{{
    {"open", "Open Quillet"},
    {"connect", "Connect agents"},
    {"pause", "Pause"},
    {},
    {"quit", "Quit"},
}};

HICON load_small_icon() {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                         GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
}

}  // namespace

Tray::Tray(const Translator& translator, Events& events, std::function<void()> quit)
    : translator_(translator), events_(events), quit_(std::move(quit)), icon_(load_small_icon()) {
    window_ = or_fatal(Window::create_hidden("QuilletTray", std::bind_front(&Tray::on_message, this)),
                       "error while running Quillet");
    // The taskbar runs with fewer rights than a copy started as administrator, which would not hear it otherwise.
    ChangeWindowMessageFilterEx(window_.handle(), taskbar_created_, MSGFLT_ALLOW, nullptr);
    add_icon();
}

Tray::~Tray() {
    NOTIFYICONDATAW data = icon_identity();
    Shell_NotifyIconW(NIM_DELETE, &data);
}

NOTIFYICONDATAW Tray::icon_identity() const {
    return {.cbSize = sizeof(NOTIFYICONDATAW), .hWnd = window_.handle(), .uID = 1};
}

void Tray::add_icon() {
    NOTIFYICONDATAW data = icon_identity();
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    data.uCallbackMessage = kIconMessage;
    data.hIcon = icon_.get();
    data.uVersion = NOTIFYICON_VERSION_4;
    kTooltip.copy(data.szTip, kTooltip.size());
    // A taskbar that is busy at login may report a failure and add the icon all the same.
    Shell_NotifyIconW(NIM_ADD, &data);
    // One that is not there yet will announce itself. One that was too busy will not, and has to be asked again.
    if (!Shell_NotifyIconW(NIM_SETVERSION, &data) && FindWindowW(L"Shell_TrayWnd", nullptr)) {
        SetTimer(window_.handle(), kRetryTimer, kRetryMs, nullptr);
    } else {
        KillTimer(window_.handle(), kRetryTimer);
    }
}

std::optional<LRESULT> Tray::on_message(const WindowMessage& message) {
    if (message.id == taskbar_created_ || message.id == WM_TIMER) {
        add_icon();
    } else if (message.id == WM_ENDSESSION && message.wparam) {
        // Staying would start a new browser as soon as Windows has ended this one, and keep an installer waiting.
        quit_();
    } else if (message.id == kIconMessage) {
        on_tray_icon(LOWORD(message.lparam), {GET_X_LPARAM(message.wparam), GET_Y_LPARAM(message.wparam)});
    } else {
        return std::nullopt;
    }
    return 0;
}

void Tray::on_tray_icon(UINT event, POINT anchor) {
    if (event == WM_LBUTTONUP || event == NIN_KEYSELECT) on_tray_menu("open");
    if (event == WM_CONTEXTMENU) show_menu(anchor);
}

void Tray::on_tray_menu(std::string_view id) {
    if (id == "quit") return quit_();
    events_.emit_to_island("tray", id);
}

void Tray::show_menu(POINT anchor) {
    // Built anew each time, so that it is always in the language of the moment.
    const Unique<HMENU, DestroyMenu> menu(CreatePopupMenu());
    for (UINT_PTR command = 1; const MenuItem& item : kMenu) {
        AppendMenuW(menu.get(), item.label.empty() ? MF_SEPARATOR : MF_STRING, command++,
                    widen(translator_.tr(item.label)).c_str());
    }

    // A menu closes on a click elsewhere only while its owner is in front, and opens again only after a message.
    SetForegroundWindow(window_.handle());
    const UINT alignment = GetSystemMetrics(SM_MENUDROPALIGNMENT) ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    const int chosen = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | alignment, anchor.x, anchor.y,
                                        window_.handle(), nullptr);
    PostMessageW(window_.handle(), WM_NULL, 0, 0);
    if (chosen > 0) on_tray_menu(kMenu.at(chosen - 1).id);
}

}  // namespace quillet::shell
