#include "app/platform/idle.hpp"

#include <windows.h>

namespace quillet {

std::uint32_t idle_seconds() {
    LASTINPUTINFO last{.cbSize = sizeof last, .dwTime = 0};
    if (!GetLastInputInfo(&last)) return 0;
    // Both counts wrap after 49 days, which the unsigned difference survives.
    return static_cast<std::uint32_t>(GetTickCount() - last.dwTime) / 1000;
}

}  // namespace quillet
