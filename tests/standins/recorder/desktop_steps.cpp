// Steps that play the user at the desk, and another program on it.

#include <windows.h>

#include <array>
#include <ranges>

#include "base/wide.hpp"
#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {
namespace {

// The null title matches any, so the class alone decides which top-level window is found.
HWND window_of(const Json& step) {
    const HWND window = FindWindowW(widen(text_at(step, "class")).c_str(), nullptr);
    if (!window) fail("no such window");
    return window;
}

// Climbs to the top-level window first, so a point over a child control reports the class of the
// window around it. Without a window the zeroed buffer stays as it is and the result is empty.
std::string class_of(HWND window) {
    std::array<wchar_t, 256> name{};
    GetClassNameW(GetAncestor(window, GA_ROOT), name.data(), static_cast<int>(name.size()));
    return narrow_lossy(name.data());
}

void send(INPUT input) {
    if (SendInput(1, &input, sizeof input) != 1) fail("cannot send input");
}

}  // namespace

void look(const Json& step) {
    const HWND window = window_of(step);
    RECT box{};
    GetWindowRect(window, &box);
    // Bounds are left, top, width and height in screen coordinates: edges at 100 and 400 give a
    // width of 300.
    record("look", {{"bounds", {box.left, box.top, box.right - box.left, box.bottom - box.top}},
                    {"visible", IsWindowVisible(window) != FALSE},
                    {"hit", class_of(WindowFromPoint({step.value("x", 0), step.value("y", 0)}))},
                    {"front", class_of(GetForegroundWindow())}});
}

void move_pointer(const Json& step) {
    SetCursorPos(step.value("x", 0), step.value("y", 0));
}

// The event carries no position and acts where the pointer is, so a pointer step belongs before
// it. A drag is down, move, up in separate steps.
void set_button(const Json& step) {
    const DWORD change = step.value("down", true) ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    send({.type = INPUT_MOUSE, .mi = {.dwFlags = change}});
}

// Releases in reverse order, so a modifier named first stays down around the rest: [17, 65] sends
// Ctrl down, A down, A up, Ctrl up.
void press_keys(const Json& step) {
    const auto keys = member(step, "keys").get<std::vector<WORD>>();
    for (const WORD key : keys)
        send({.type = INPUT_KEYBOARD, .ki = {.wVk = key}});
    for (const WORD key : keys | std::views::reverse)
        send({.type = INPUT_KEYBOARD, .ki = {.wVk = key, .dwFlags = KEYEVENTF_KEYUP}});
}

// Without a window the hotkey belongs to this thread and is gone when the program ends, so a step
// that stays has to follow.
void hold_hotkey(const Json& step) {
    if (!RegisterHotKey(nullptr, 1, step.value("modifiers", 0U), step.value("key", 0U))) fail("the hotkey is taken");
}

void post_message(const Json& step) {
    PostMessageW(window_of(step), step.value("message", 0U), step.value("wparam", 0U), step.value("lparam", 0));
}

}  // namespace quillet::recorder
