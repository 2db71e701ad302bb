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

/// What the walk found below some folders.
struct Listing {
    std::vector<Candidate> candidates;
    std::vector<std::uint64_t> compressed_keys;
};

/// A folder to walk, and what was found below it.
struct Subtree {
    Path folder;
    bool codex = false;
    Listing listing;
};

/// Below these, a level more of folders is listed before the rest are walked side by side.
constexpr std::size_t kSubtreesEachThread = 4;

/// Adds the folder's transcripts to `listing`, and its folders to `folders`.
void list_one(FileSource& disk, const Path& folder, bool codex, std::vector<Path>& folders, Listing& listing) {
    for (const FileSource::Entry& entry : disk.list(folder)) {
        Path path = folder / entry.name;
        if (entry.is_folder) {
            folders.push_back(std::move(path));
        } else if (path.extension() == "zst") {
            listing.compressed_keys.push_back(path_key(folder / path.stem()));
        } else if (path.extension() == "jsonl") {
            listing.candidates.push_back({std::move(path), codex});
        }
    }
}

/// Everything below the folder, with the states of its transcripts.
void walk_subtree(FileSource& disk, Subtree& subtree) {
    std::vector<Path> folders{subtree.folder};
    while (!folders.empty()) {
        const Path folder = std::move(folders.back());
        folders.pop_back();
        list_one(disk, folder, subtree.codex, folders, subtree.listing);
    }
    for (Candidate& candidate : subtree.listing.candidates) {
        candidate.state = disk.state(candidate.path);
    }
}

}  // namespace

std::uint64_t path_key(const Path& path) {
    return spend_hash({lossy_utf8(path.text())});
}

Found walk(FileSource& disk, std::span<const Root> roots, std::uint64_t oldest_ms, const Helpers& helpers) {
    // Listing a folder and asking each file cost the system more than anything else here: the subtrees below the first
    // levels are walked side by side, in an order that does not depend on the threads.
    Listing top;
    std::vector<Subtree> subtrees;
    for (const Root& root : roots) {
        subtrees.push_back({.folder = root.folder, .codex = root.codex});
    }
    while (!subtrees.empty() && subtrees.size() < kSubtreesEachThread * helpers.count) {
        std::vector<Subtree> below;
        for (const Subtree& subtree : subtrees) {
            std::vector<Path> folders;
            list_one(disk, subtree.folder, subtree.codex, folders, top);
            for (Path& folder : folders) {
                below.push_back({.folder = std::move(folder), .codex = subtree.codex});
            }
        }
        subtrees = std::move(below);
    }
    for (Candidate& candidate : top.candidates) {
        candidate.state = disk.state(candidate.path);
    }
    if (!subtrees.empty()) {
        read_in_order(subtrees.size(), helpers, 0,
                      {
                          .read = [&](std::size_t item, std::size_t, Reading&) -> std::size_t {
                              walk_subtree(disk, subtrees[item]);
                              return 0;
                          },
                          .count = [](std::size_t) {},
                      });
    }

    Found found;
    std::vector<Candidate> candidates = std::move(top.candidates);
    std::size_t count = candidates.size();
    for (const Subtree& subtree : subtrees) {
        count += subtree.listing.candidates.size();
    }
    candidates.reserve(count);
    found.compressed_keys.insert(top.compressed_keys.begin(), top.compressed_keys.end());
    for (Subtree& subtree : subtrees) {
        std::ranges::move(subtree.listing.candidates, std::back_inserter(candidates));
        found.compressed_keys.insert(subtree.listing.compressed_keys.begin(), subtree.listing.compressed_keys.end());
    }
    subtrees = {};
    // Held for the whole scan.
    found.files.reserve(std::ranges::count_if(candidates, [&](const Candidate& candidate) {
        return candidate.state && candidate.state->modified >= oldest_ms;
    }));
    for (Candidate& candidate : candidates) {
        if (!candidate.state || candidate.state->modified < oldest_ms) continue;
        const std::uint64_t key = path_key(candidate.path);
        found.files.push_back(
            {std::move(candidate.path), key, candidate.state->size, candidate.state->modified, candidate.codex});
    }
    // Stable, so that files that tie keep the order of the walk, whatever the threads did.
    std::ranges::stable_sort(found.files, [](const FoundFile& a, const FoundFile& b) {
        return a.modified != b.modified ? a.modified < b.modified : a.path.components() < b.path.components();
    });
    return found;
}

}  // namespace quillet::spend
