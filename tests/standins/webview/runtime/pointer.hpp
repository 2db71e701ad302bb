// Makes Wine's pointer do what the browser's does.
#pragma once

#include <windows.h>

namespace quillet::standin {

class Pointer {
public:
    /// `at` is in the window's client pixels; `buttons` has the bits of a DOM event's `buttons`.
    void follow(HWND window, POINT at, int buttons);

    /// Moves to the corner of the screen that is farthest from the window.
    void leave(HWND window);

private:
    int buttons_ = 0;
};

}  // namespace quillet::standin
