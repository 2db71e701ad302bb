#pragma once

#include "app/core/build_settings.hpp"

namespace quillet::shell {

/// The whole life of the process, on its main thread. Returns the exit status when there is nothing to show; once the
/// island is up it ends the process itself.
[[nodiscard]] int run(const BuildSettings& build);

}  // namespace quillet::shell
