#include "app/shelf/items.hpp"

#include <bit>
#include <ranges>

#include <fmt/format.h>

#include "base/json.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

/// SipHash-1-3 with a key of zeros. It names entries and guards no secret.
class SipHash {
public:
    static std::uint64_t of(std::string_view bytes) {
        SipHash state;
        const std::uint64_t length = bytes.size();
        for (; bytes.size() >= kBlockBytes; bytes.remove_prefix(kBlockBytes))
            state.absorb(little_endian(bytes.substr(0, kBlockBytes)));
        state.absorb(length << 56 | little_endian(bytes));
        return state.finish();
    }

private:
    static constexpr std::size_t kBlockBytes = 8;

    static std::uint64_t little_endian(std::string_view bytes) {
        std::uint64_t block = 0;
        for (const char byte : bytes | std::views::reverse)
            block = block << 8 | static_cast<unsigned char>(byte);
        return block;
    }

    void round() {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13) ^ v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16) ^ v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21) ^ v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17) ^ v2_;
        v2_ = std::rotl(v2_, 32);
    }

    void absorb(std::uint64_t block) {
        v3_ ^= block;
        round();
        v0_ ^= block;
    }

    std::uint64_t finish() {
        v2_ ^= 0xFF;
        round();
        round();
        round();
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

    std::uint64_t v0_ = 0x736F6D6570736575;
    std::uint64_t v1_ = 0x646F72616E646F6D;
    std::uint64_t v2_ = 0x6C7967656E657261;
    std::uint64_t v3_ = 0x7465646279746573;
};

std::string folded(const Path& path) {
    return to_lower(lossy_utf8(path.text()));
}

std::optional<Item> read_item(const Json& entry) {
    const bool is_pair = entry.is_array() && entry.size() == 2;
    const auto path = as_text(is_pair ? entry.front() : member(entry, "path"));
    const auto at = as_unsigned(is_pair ? entry.back() : member(entry, "at"));
    if (!path || !at) return std::nullopt;
    return Item{Path(*path), *at};
}

}  // namespace

std::string shelf_item_id(const Path& path) {
    return fmt::format("{:016x}", SipHash::of(folded(path) + '\xFF'));
}

void put_in_front(std::vector<Item>& items, std::span<const Item> added) {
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
