#pragma once

#include <string_view>

#include "app/shell/update/offer.hpp"
#include "base/path.hpp"

namespace quillet::shell {

/// Keeps the downloaded installer in `folder` and starts it silently, if what lies there is what the offer signed.
/// Blocks on the disk, but does not wait for the installer.
[[nodiscard]] Result<void> start_installer(const Offer& offer, std::string_view download, const Path& folder);

}  // namespace quillet::shell
