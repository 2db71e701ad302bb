#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillet::host {

struct Asset {
    /// Points to a constant.
    std::string_view content_type;
    std::string bytes;
};

/// The page's files, which stay deflated until the web view asks for one. Any thread.
///
/// They come in one pack, written by cmake/pack-page.mjs: for each file the line `<size> <stored size> <path>` and
/// then its zlib stream.
class Assets {
public:
    /// The pack outlives this object. It is part of the program, so damage to it is fatal.
    explicit Assets(std::string_view pack);

    /// By the exact path in the page's origin; "/" stands for "/index.html".
    [[nodiscard]] std::optional<Asset> find(std::string_view path) const;

private:
    struct Entry {
        std::size_t size;
        std::string_view deflated;
    };

    std::map<std::string_view, Entry> entries_;
};

/// The page that was built into the program. Windows only.
[[nodiscard]] Assets embedded_assets();

}  // namespace quillet::host
