// What is worth indexing. Names are compared ignoring ASCII case. Any thread.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/launcher/search/drive.hpp"
#include "app/launcher/search/index_table.hpp"

namespace quillet::launcher {

/// An entry of exactly this name, case included, marks its folder as a cache.
inline constexpr std::string_view kCacheTag = "CACHEDIR.TAG";

/// Beside one of the build files, a folder of this name holds build output.
inline constexpr std::string_view kTargetFolder = "target";
inline constexpr std::array<std::string_view, 3> kTargetBuildFiles{"Cargo.toml", "pom.xml", "build.sbt"};

[[nodiscard]] bool is_build_file(std::string_view name);
[[nodiscard]] bool is_target_folder(const DiskEntry& entry);

/// Nothing for what is left out: hidden entries, links, and the folders of packages and caches. The system's folders
/// directly `in_root` are found by name, but closed.
[[nodiscard]] std::optional<IndexEntry> index_entry(const DiskEntry& entry, bool in_root);

/// False when the names of the folders above the entry alone show that it is not indexed.
[[nodiscard]] bool is_indexable_path(std::string_view path);

}  // namespace quillet::launcher
