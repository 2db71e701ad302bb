#pragma once

#include <windows.h>

#include <optional>

#include "app/platform/pixels.hpp"

namespace quillet::launcher {

/// A small picture of the window, also when others cover it. Nothing for one that is minimised, hung, protected from
/// capture or blank. Blocks for as long as the window takes to draw itself. Any thread.
[[nodiscard]] std::optional<Pixels> capture_window(HWND window);

}  // namespace quillet::launcher
