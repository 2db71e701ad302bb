#include "app/launcher/search/index_rules.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "app/launcher/search/fold.hpp"
#include "base/text.hpp"

namespace quillet::launcher {
namespace {

constexpr std::string_view kRootSkipFolders[]{
    "Windows",     "Windows.old", "Program Files", "Program Files (x86)", "ProgramData", "Recovery",     "PerfLogs",
    "MSOCache",    "WindowsApps", "WpSystem",      "XboxGames",           "$WinREAgent", "$WINDOWS.~BT", "$Windows.~WS",
    "$GetCurrent", "$SysReset",   "Config.Msi",
};

constexpr std::string_view kSkipFolders[]{
    "$Recycle.Bin",
    "System Volume Information",
    "AppData",
    "node_modules",
    "bower_components",
    ".git",
    ".hg",
    ".svn",
    ".cache",
    "__pycache__",
    "site-packages",
    ".venv",
    ".tox",
    ".mypy_cache",
    ".pytest_cache",
    ".ruff_cache",
    ".gradle",
    ".m2",
    ".nuget",
    ".cargo",
    ".rustup",
    ".npm",
    ".yarn",
    ".pnpm-store",
    ".bun",
    ".next",
    ".nuxt",
    ".turbo",
    ".parcel-cache",
    ".angular",
    ".svelte-kit",
    ".terraform",
    ".vs",
    ".docker",
    ".android",
    "DerivedData",
    "steamapps",
    "_cacache",
    "PackageCache",
    "ShaderCache",
};

constexpr std::string_view kImageExtensions[]{
    "png", "jpg", "jpeg", "jfif", "bmp", "gif", "tif", "tiff", "webp", "heic", "heif", "avif", "svg",
};

bool is_among(std::string_view name, std::span<const std::string_view> names) {
    return std::ranges::any_of(names, [&](std::string_view listed) { return equals_ignore_case(name, listed); });
}

bool is_image(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot != name.npos && dot != 0 && is_among(name.substr(dot + 1), kImageExtensions);
}

std::uint32_t unix_seconds(std::uint64_t ticks) {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kSecondsBefore1970 = 11'644'473'600;
    const std::int64_t seconds = static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsBefore1970;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
}

int spelling_flags(std::string_view name) {
    const auto both_symbols = [](char a, char b) { return !is_ascii_alnum(a) && !is_ascii_alnum(b); };
    return (is_ascii(name) ? 0 : kNodeUnicode) |
           (std::ranges::adjacent_find(name, both_symbols) == name.end() ? 0 : kNodeSymbolPair);
}

int kind_flags(const DiskEntry& entry, bool in_root) {
    if (!entry.is_folder) return is_image(entry.name) ? kNodeImage : 0;
    const bool closed = entry.is_placeholder || (in_root && is_among(entry.name, kRootSkipFolders));
    return kNodeFolder | (closed ? kNodeClosed : 0);
}

}  // namespace

bool is_build_file(std::string_view name) {
    return is_among(name, kTargetBuildFiles);
}

bool is_target_folder(const DiskEntry& entry) {
    return entry.is_folder && equals_ignore_case(entry.name, kTargetFolder);
}

std::optional<IndexEntry> index_entry(const DiskEntry& entry, bool in_root) {
    if (entry.is_hidden || entry.is_link || (entry.is_folder && is_among(entry.name, kSkipFolders)))
        return std::nullopt;
    const std::string folded = fold_text(entry.name);
    return IndexEntry{
        .time = unix_seconds(entry.changed_ticks),
        .letters = letter_mask(folded),
        .flags = static_cast<std::uint8_t>(kind_flags(entry, in_root) | spelling_flags(entry.name)),
        .initial = static_cast<std::uint8_t>(folded.empty() ? 0 : folded.front()),
    };
}

bool is_indexable_path(std::string_view path) {
    std::vector<std::string_view> folders = split(path, '\\');
    folders.pop_back();
    if (!folders.empty() && is_among(folders.front(), kRootSkipFolders)) return false;
    return std::ranges::none_of(folders, [](std::string_view folder) { return is_among(folder, kSkipFolders); });
}

}  // namespace quillet::launcher
