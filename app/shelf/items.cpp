/*
 * Turns shelf entries into ids and JSON text and back, and keeps their order. Ids and comparisons
 * both go through `folded`, so two spellings of a path that differ in letter case are one entry
 * with one id.
 */
#include "app/shelf/items.hpp"

#include <ranges>

#include <fmt/format.h>

#include "base/json.hpp"
#include "base/sip_hash.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

std::string folded(const Path& path) {
    return to_lower(lossy_utf8(path.text()));
}

std::optional<Item> read_item(const Json& entry) {
    // Two forms are read, `[path, at]` and `{"path": ..., "at": ...}`; `write_items` writes the
    // second.
    const bool is_pair = entry.is_array() && entry.size() == 2;
    const auto path = as_text(is_pair ? entry.front() : member(entry, "path"));
    const auto at = as_unsigned(is_pair ? entry.back() : member(entry, "at"));
    if (!path || !at) return std::nullopt;
    return Item{Path(*path), *at};
}

}  // namespace

std::string shelf_item_id(const Path& path) {
    return fmt::format("{:016x}", sip_hash(folded(path) + '\xFF'));
}

void put_in_front(std::vector<Item>& items, std::span<const Item> added) {
    // Going backwards keeps the given order: for A, B, first B goes in front, then A before it. If
    // a path is repeated in `added`, its first spelling stays. `added` must not point into
    // `items`, which changes here.
    for (const Item& item : added | std::views::reverse) {
        const std::string path = folded(item.path);
        std::erase_if(items, [&](const Item& older) { return folded(older.path) == path; });
        items.insert(items.begin(), item);
    }
}

std::optional<std::vector<Item>> read_items(std::string_view text) {
    const Result<Json> list = read_json(text, {.refuse_repeated_keys = true});
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<Item> items;
    for (const Json& entry : *list) {
        std::optional<Item> item = read_item(entry);
        // One bad entry refuses the whole text, so the caller can treat it as damaged instead of
        // losing entries silently.
        if (!item) return std::nullopt;
        items.push_back(*std::move(item));
    }
    return items;
}

std::string write_items(std::span<const Item> items) {
    Json list = Json::array();
    for (const Item& item : items)
        list.push_back({{"path", item.path.text()}, {"at", item.at}});
    return write_pretty_json(list);
}

}  // namespace quillet::shelf
