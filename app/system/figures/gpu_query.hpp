#pragma once

#include "app/system/figures/load.hpp"

namespace quillet::system {

/// Windows's performance counters of the graphics engines, with their first sample taken. Null where there are none.
[[nodiscard]] std::unique_ptr<GpuQuery> open_gpu_query();

}  // namespace quillet::system
