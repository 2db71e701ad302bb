#pragma once

#include <cstdint>

#include "app/shell/island/geometry.hpp"

namespace quillet::shell {

/// What the watcher has to know of the island. It starts open, and the page collapses it once it rests.
struct IslandState {
    bool collapsed = false;
    /// Counts every collapse and expansion, so that neither one between two looks nor a late decision goes unnoticed.
    std::uint64_t epoch = 0;
    /// The resting bar, to which the window is clipped while collapsed.
    IslandRect closed{0, 0, kPageWidth, 6};
    /// What takes the mouse while open; nothing while its width is 0.
    IslandRect open;
    /// As of the last placement.
    double size_factor = 1;
    bool dragging_out = false;
};

}  // namespace quillet::shell
