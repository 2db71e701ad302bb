#include "app/launcher/servers/project_root.hpp"

#include <algorithm>
#include <array>

#include "app/platform/files.hpp"
#include "base/text.hpp"

namespace quillet::launcher {
namespace {

constexpr auto kProjectMarkers =
    std::to_array<std::string_view>({"package.json", ".git", "Cargo.toml", "go.mod", "pyproject.toml",
                                     "requirements.txt", "composer.json", "Gemfile", "pom.xml", "deno.json"});
constexpr int kMaxFoldersExamined = 8;

/// Editors start their terminals in "c:\..", while the profile is "C:\..".
bool is_same_folder(const Path& a, const Path& b) {
    return std::ranges::equal(a.components(), b.components(), equals_ignore_case);
}

bool is_project(const Path& folder) {
    return std::ranges::any_of(kProjectMarkers, [&](std::string_view marker) { return exists(folder / marker); });
}

}  // namespace

Path project_root(const Path& path, const Path& home) {
    Path folder = path;
    for (int examined = 0; examined < kMaxFoldersExamined; ++examined) {
        std::optional<Path> parent = folder.parent();
        if (!parent || is_same_folder(folder, home)) break;
        if (is_project(folder)) return folder;
        folder = *std::move(parent);
    }
    return path;
}

}  // namespace quillet::launcher
