#include "app/launcher/search/results.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {
namespace {

constexpr std::size_t kMostRemembered = 1000;
constexpr std::size_t kMostIcons = 300;

constexpr std::string_view kOwnIconExtensions[]{
    "exe", "lnk", "url", "ico", "cur", "ani", "scr", "msc", "appref-ms", "website",
};

}  // namespace

std::uint64_t ResultRing::remember_result(ResultTarget target) {
    const auto entries = entries_.lock();
    const auto known = std::ranges::find(*entries, target, &Entry::target);
    const std::uint64_t id = known != entries->end() ? known->id : ++last_id_;
    if (known != entries->end()) entries->erase(known);
    entries->push_back({id, std::move(target)});
    if (entries->size() > kMostRemembered) entries->pop_front();
    return id;
}

std::optional<ResultTarget> ResultRing::result_target(std::string_view id) const {
    const auto number = parse_integer<std::uint64_t>(id);
    if (!number) return std::nullopt;
    const auto entries = entries_.lock();
    const auto found = std::ranges::find(*entries, *number, &Entry::id);
    return found == entries->end() ? std::nullopt : std::optional(found->target);
}

std::string icon_key(const Path& path, IconSubject subject) {
    if (subject == IconSubject::folder) return "folder";
    const std::string extension = to_lower(path.extension());
    const bool by_type = subject == IconSubject::file && std::ranges::count(kOwnIconExtensions, extension) == 0;
    return by_type ? "type:" + extension : "file:" + path.text();
}

std::optional<std::string> IconCache::find(std::string_view key) const {
    const auto entries = entries_.lock();
    const auto found = std::ranges::find(*entries, key, &Entry::key);
    return found == entries->end() ? std::nullopt : std::optional(found->url);
}

void IconCache::add(std::string key, std::string url) {
    const auto entries = entries_.lock();
    entries->push_back({std::move(key), std::move(url)});
    if (entries->size() > kMostIcons) entries->pop_front();
}

}  // namespace quillet::launcher
