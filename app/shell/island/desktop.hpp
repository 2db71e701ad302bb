// What Windows says about monitors, windows and the mouse. Any thread may ask; nothing here waits for another.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "app/shell/island/monitors.hpp"
#include "app/shell/island/watch_rules.hpp"

namespace quillet::shell {

[[nodiscard]] std::vector<Monitor> read_monitors();

/// The monitor that a `Settings::screen` value names at this moment.
[[nodiscard]] std::optional<Monitor> target_monitor(std::string_view screen);

/// Nothing while another desktop, such as the lock screen, has the input.
[[nodiscard]] std::optional<Pixel> cursor_pos();

/// Asking clears `any_pressed`.
MouseButtons mouse_buttons();

[[nodiscard]] std::optional<PixelBox> window_bounds(HWND window);

/// Nothing while the bare desktop is in front.
[[nodiscard]] std::optional<FrontWindow> front_window();

}  // namespace quillet::shell
