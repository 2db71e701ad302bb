// Moving and clipping the island's window. Main thread only. A window that cannot be changed stays as it is.
#pragma once

#include <windows.h>

#include <optional>

#include "app/core/log.hpp"
#include "app/shell/island/monitors.hpp"

namespace quillet::shell {

/// Gives the window its place on the monitor, above all other windows.
void place_window(HWND window, const IslandView& view, const Monitor& monitor, Log& log);

/// Outside the region the window is neither drawn nor hit. Without one it is whole.
void set_island_region(HWND window, const std::optional<PixelBox>& region);

}  // namespace quillet::shell
