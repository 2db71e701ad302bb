/*
 * Implements Keyboard on the hotkey functions of Windows. A message-only window receives
 * WM_HOTKEY, and a map from hotkey id to callback finds what to call; take and release compute the
 * same id for the map and for the system. Separately, typed_by asks the installed layouts what a
 * hotkey would type.
 */
#include "app/shell/shortcuts/keyboard.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "app/platform/errors.hpp"
#include "app/platform/window.hpp"
#include "base/fatal.hpp"
#include "base/wide.hpp"

namespace quillet::shell {
namespace {

constexpr int kMostLayouts = 32;
constexpr int kMostTypedUnits = 8;
constexpr BYTE kKeyIsDown = 0x80;
/// Keeps `ToUnicodeEx` from leaving a dead key pending for the user's next keystroke.
constexpr UINT kLeaveKeyboardState = 4;

UINT modifiers_of(const Hotkey& hotkey) {
    return (hotkey.alt ? MOD_ALT : 0) | (hotkey.ctrl ? MOD_CONTROL : 0) | (hotkey.shift ? MOD_SHIFT : 0) |
           (hotkey.win ? MOD_WIN : 0);
}

// Built from the hotkey alone, so release finds what take registered. Ctrl+Alt+Space is (2 | 1) <<
// 8 | 0x20 = 0x320; with key codes below 0x100, different hotkeys never share an id.
int id_of(const Hotkey& hotkey) {
    return static_cast<int>(modifiers_of(hotkey) << 8 | hotkey.key);
}

std::string typed_on(HKL layout, const Hotkey& hotkey) {
    std::array<BYTE, 256> keys{};
    if (hotkey.ctrl) keys[VK_CONTROL] = kKeyIsDown;
    if (hotkey.alt) keys[VK_MENU] = kKeyIsDown;
    if (hotkey.shift) keys[VK_SHIFT] = kKeyIsDown;
    std::array<wchar_t, kMostTypedUnits> units{};
    const int count = ToUnicodeEx(hotkey.key, MapVirtualKeyExW(hotkey.key, MAPVK_VK_TO_VSC, layout), keys.data(),
                                  units.data(), kMostTypedUnits, kLeaveKeyboardState, layout);
    // A dead key, such as an accent waiting for its letter, gives a negative count, with its own
    // character in the first unit.
    const bool is_dead_key = count < 0;
    return narrow_lossy(std::wstring_view(units.data(), is_dead_key ? 1 : std::min(count, kMostTypedUnits)));
}

class SystemKeyboard final : public Keyboard {
public:
    SystemKeyboard()
        : window_(or_fatal(
              Window::create_message_only("QuilletHotkeys", std::bind_front(&SystemKeyboard::on_message, this)),
              "error while running Quillet")) {}

    Result<void> take(const Hotkey& hotkey, std::function<void()> pressed) override {
        // A held key would otherwise repeat the message.
        const UINT modifiers = modifiers_of(hotkey) | MOD_NOREPEAT;
        RETURN_IF_ERROR(check_win32(RegisterHotKey(window_.handle(), id_of(hotkey), modifiers, hotkey.key)));
        // Stored after the registration succeeded, so a failed take leaves no callback behind.
        by_id_[id_of(hotkey)] = std::move(pressed);
        return {};
    }

    Result<void> release(const Hotkey& hotkey) override {
        // Erased first, so a press already queued finds no callback, whatever the system answers
        // below.
        by_id_.erase(id_of(hotkey));
        return check_win32(UnregisterHotKey(window_.handle(), id_of(hotkey)));
    }

    std::vector<std::string> typed_by(const Hotkey& hotkey) const override {
        std::array<HKL, kMostLayouts> layouts{};
        const int count = GetKeyboardLayoutList(kMostLayouts, layouts.data());
        std::vector<std::string> typed;
        for (const HKL layout : std::span(layouts).first(count))
            typed.push_back(typed_on(layout, hotkey));
        return typed;
    }

private:
    std::optional<LRESULT> on_message(const WindowMessage& message) {
        if (message.id != WM_HOTKEY) return std::nullopt;
        if (const auto found = by_id_.find(static_cast<int>(message.wparam)); found != by_id_.end()) found->second();
        return 0;
    }

    // Declared before the window, so it is there for on_message from the window's creation until
    // its end.
    std::map<int, std::function<void()>> by_id_;
    Window window_;
};

}  // namespace

std::unique_ptr<Keyboard> make_system_keyboard() {
    return std::make_unique<SystemKeyboard>();
}

}  // namespace quillet::shell
