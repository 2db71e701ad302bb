#include "app/spend/walk.hpp"

#include <algorithm>

#include "app/spend/cache.hpp"
#include "base/utf8.hpp"

namespace quillet::spend {
namespace {

void walk_root(FileSource& disk, const Root& root, std::uint64_t oldest_ms, Found& found) {
    std::vector<Path> folders{root.folder};
    while (!folders.empty()) {
        const Path folder = std::move(folders.back());
        folders.pop_back();
        for (const FileSource::Entry& entry : disk.list(folder)) {
            const Path path = folder / entry.name;
            if (entry.is_folder) {
                folders.push_back(path);
            } else if (path.extension() == "zst") {
                found.compressed_keys.insert(path_key(folder / path.stem()));
            } else if (path.extension() == "jsonl") {
                const auto state = disk.state(path);
                if (!state || state->modified < oldest_ms) continue;
                found.files.push_back({path, path_key(path), state->size, state->modified, root.codex});
            }
        }
    }
}

}  // namespace

std::uint64_t path_key(const Path& path) {
    return spend_hash({lossy_utf8(path.text())});
}

Found walk(FileSource& disk, std::span<const Root> roots, std::uint64_t oldest_ms) {
    Found found;
    for (const Root& root : roots) {
        walk_root(disk, root, oldest_ms, found);
    }
    std::ranges::sort(found.files, [](const FoundFile& a, const FoundFile& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path.components() < b.path.components();
    });
    return found;
}

}  // namespace quillet::spend
