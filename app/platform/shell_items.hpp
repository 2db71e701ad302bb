// Files as Explorer knows them. Each call blocks, and joins a single-threaded COM apartment for as long as it takes:
// call them in the blocking pool.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/platform/pixels.hpp"
#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet {

/// Such as FOLDERID_Screenshots; nothing when the folder does not exist.
[[nodiscard]] std::optional<Path> known_folder(const GUID& id);

/// Opens the folder around the file or folder, with that selected.
[[nodiscard]] bool show_in_folder(const Path& path);

/// The thumbnail or icon, as the SIIGBF_* `flags` ask, of a path or any other name that the shell can parse.
[[nodiscard]] std::optional<Pixels> shell_item_picture(std::string_view name, SIZE size, SIIGBF flags,
                                                       std::uint64_t max_pixels);

/// Lets the user drag copies of the files with the button that was pressed in `window`, which may be another
/// thread's. Returns when the drag is over: true when a target took them.
[[nodiscard]] Result<bool> drag_files(HWND window, std::span<const Path> paths);

}  // namespace quillet
