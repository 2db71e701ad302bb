// Asking the shell's COM objects, and finding items by name or by an app's user model id. These block, and the
// thread must be in a COM apartment.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/com.hpp"
#include "app/platform/pixels.hpp"

namespace quillet {

/// Nothing for a property that is missing or empty, and for no store.
[[nodiscard]] std::optional<std::string> property_text(const ComPtr<IPropertyStore>& store, const PROPERTYKEY& key);

/// The item of a path, or of any other name that the shell can parse; empty when there is none.
[[nodiscard]] ComPtr<IShellItem2> shell_item(std::string_view parsing_name);

/// The app's entry in the Apps folder, if it has one.
[[nodiscard]] ComPtr<IShellItem2> apps_folder_item(std::string_view app_id);

/// Nothing when the item has no such name, or one that is not text.
[[nodiscard]] std::optional<std::string> shell_item_name(IShellItem& item, SIGDN form);

/// The path that a shortcut or a desktop app's entry stands for. Nothing for no item.
[[nodiscard]] std::optional<std::string> shell_item_target(const ComPtr<IShellItem2>& item);

/// The thumbnail or icon, as the SIIGBF_* `flags` ask. Nothing for no item.
[[nodiscard]] std::optional<Pixels> shell_item_pixels(const ComPtr<IShellItem2>& item, SIZE size, SIIGBF flags,
                                                      std::uint64_t max_pixels);

/// The icon, never a thumbnail, as a PNG "data:" address of at most `size` pixels a side. Nothing for no item.
[[nodiscard]] std::optional<std::string> shell_item_icon(const ComPtr<IShellItem2>& item, int size);

}  // namespace quillet
