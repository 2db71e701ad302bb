#include "app/spend/walk.hpp"

#include <algorithm>

#include "app/spend/cache.hpp"
#include "app/spend/in_order.hpp"
#include "base/utf8.hpp"

namespace quillet::spend {
namespace {

/// A transcript that the walk found, whose state is still to be asked.
struct Candidate {
    Path path;
    bool codex = false;
    std::optional<FileSource::State> state;
};

void walk_root(FileSource& disk, const Root& root, std::vector<Candidate>& candidates, Found& found) {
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
                candidates.push_back({path, root.codex});
            }
        }
    }
}

}  // namespace

std::uint64_t path_key(const Path& path) {
    return spend_hash({lossy_utf8(path.text())});
}

Found walk(FileSource& disk, std::span<const Root> roots, std::uint64_t oldest_ms, const Helpers& helpers) {
    Found found;
    std::vector<Candidate> candidates;
    for (const Root& root : roots) {
        walk_root(disk, root, candidates, found);
    }
    // Each is asked apart, which costs the system more than the listing: side by side.
    if (!candidates.empty()) {
        read_in_order(candidates.size(), helpers, 0,
                      {
                          .read = [&](std::size_t item, std::size_t, Reading&) -> std::size_t {
                              candidates[item].state = disk.state(candidates[item].path);
                              return 0;
                          },
                          .count = [](std::size_t) {},
                      });
    }
    for (Candidate& candidate : candidates) {
        if (!candidate.state || candidate.state->modified < oldest_ms) continue;
        const std::uint64_t key = path_key(candidate.path);
        found.files.push_back(
            {std::move(candidate.path), key, candidate.state->size, candidate.state->modified, candidate.codex});
    }
    std::ranges::sort(found.files, [](const FoundFile& a, const FoundFile& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path.components() < b.path.components();
    });
    return found;
}

}  // namespace quillet::spend
