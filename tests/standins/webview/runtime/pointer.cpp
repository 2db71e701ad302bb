/*
 * Replays the page's pointer as real system input. follow moves the cursor and then sends a press
 * or release for each button that changed since the last call, which it knows from buttons_.
 */
#include "tests/standins/webview/runtime/pointer.hpp"

namespace quillet::standin {
namespace {

struct Button {
    int bit;
    DWORD down;
    DWORD up;
};

constexpr Button kButtons[] = {
    {1, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {2, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    {4, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
};

LONG farther_end(LONG from, LONG to, LONG screen_size) {
    // Compares the window's centre with the screen's, both doubled: from 100 to 400 on a width of
    // 1920, 500 is less than 1920, so the far end is 1919.
    return from + to > screen_size ? 0 : screen_size - 1;
}

}  // namespace

void Pointer::follow(HWND window, POINT at, int buttons) {
    ClientToScreen(window, &at);
    // The move comes first, so that a click lands at the new place.
    SetCursorPos(at.x, at.y);
    for (const Button& button : kButtons) {
        // XOR leaves the changed bits: from 1 to 3 it gives 2, so only the right button is
        // pressed.
        if (((buttons ^ buttons_) & button.bit) == 0) continue;
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = (buttons & button.bit) ? button.down : button.up;
        SendInput(1, &input, sizeof input);
    }
    buttons_ = buttons;
}

void Pointer::leave(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    SetCursorPos(farther_end(place.left, place.right, GetSystemMetrics(SM_CXSCREEN)),
                 farther_end(place.top, place.bottom, GetSystemMetrics(SM_CYSCREEN)));
}

}  // namespace quillet::standin
