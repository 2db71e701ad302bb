#include "app/host/assets.hpp"

#include <zlib.h>

#include <utility>

#include "base/fatal.hpp"
#include "base/text.hpp"

namespace quillet::host {
namespace {

constexpr std::string_view kDamaged = "the embedded page is damaged";

constexpr std::pair<std::string_view, std::string_view> kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".woff2", "font/woff2"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
};

std::string_view content_type(std::string_view path) {
    for (const auto& [extension, type] : kContentTypes) {
        if (path.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

std::string_view take_until(std::string_view& pack, std::string_view separator) {
    const auto halves = split_once(pack, separator);
    ensure(halves.has_value(), kDamaged);
    pack = halves->second;
    return halves->first;
}

std::size_t take_size(std::string_view& pack) {
    const std::optional<std::size_t> size = parse_integer<std::size_t>(take_until(pack, " "));
    ensure(size.has_value(), kDamaged);
    return *size;
}

std::string inflated(std::string_view deflated, std::size_t size) {
    std::string bytes(size, '\0');
    auto written = static_cast<uLongf>(size);
    const int status = uncompress(reinterpret_cast<Bytef*>(bytes.data()), &written,
                                  reinterpret_cast<const Bytef*>(deflated.data()), static_cast<uLong>(deflated.size()));
    ensure(status == Z_OK && written == size, kDamaged);
    return bytes;
}

}  // namespace

Assets::Assets(std::string_view pack) {
    while (!pack.empty()) {
        const std::size_t size = take_size(pack);
        const std::size_t stored = take_size(pack);
        const std::string_view path = take_until(pack, "\n");
        ensure(stored <= pack.size(), kDamaged);
        entries_.emplace(path, Entry{size, pack.substr(0, stored)});
        pack.remove_prefix(stored);
    }
}

std::optional<Asset> Assets::find(std::string_view path) const {
    const auto found = entries_.find(path == "/" ? "/index.html" : path);
    if (found == entries_.end()) return std::nullopt;
    return Asset{content_type(found->first), inflated(found->second.deflated, found->second.size)};
}

}  // namespace quillet::host
