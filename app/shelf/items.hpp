// The shelf's entries: their ids, their order and their stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/path.hpp"

namespace quillet::shelf {

inline constexpr std::size_t kMostItems = 40;

struct Item {
    /// Exactly as it was accepted.
    Path path;
    /// When it was last put in front, in milliseconds since 1970.
    std::uint64_t at = 0;

    bool operator==(const Item&) const = default;
};

/// 16 hexadecimal digits, the same in every run and for every letter case of the path.
[[nodiscard]] std::string shelf_item_id(const Path& path);

/// Puts `added` before the others, in its order and in place of any entry of the same path.
void put_in_front(std::vector<Item>& items, std::span<const Item> added);

/// Nothing unless the whole text is a list of entries.
[[nodiscard]] std::optional<std::vector<Item>> read_items(std::string_view text);
[[nodiscard]] std::string write_items(std::span<const Item> items);

}  // namespace quillet::shelf
