// The shelf and the newest screenshots, as the page shows them.
#pragma once

#include <optional>

#include "app/shelf/shelf_store.hpp"
#include "base/json.hpp"

namespace quillet::shelf {

/// `{files, shots}`. From here on the store knows the listed screenshots by their ids. Blocks on the disk.
[[nodiscard]] Json shelf_list(ShelfStore& store, const std::optional<Path>& screenshots_folder);

}  // namespace quillet::shelf
