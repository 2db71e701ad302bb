#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

#include "app/core/helpers.hpp"
#include "app/spend/file_source.hpp"

namespace quillet::spend {

/// A folder below which an agent keeps its transcripts.
struct Root {
    Path folder;
    bool codex = false;
};

struct FoundFile {
    Path path;
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    bool codex = false;
};

struct Found {
    /// Oldest first, so that a record is counted where it was first written and not in a resumed copy.
    std::vector<FoundFile> files;
    /// The keys that the compressed transcripts had before they were compressed.
    std::unordered_set<std::uint64_t> compressed_keys;
};

[[nodiscard]] std::uint64_t path_key(const Path& path);

/// Finds the transcripts that were written at or after `oldest_ms`, and opens none. Lists the folders and asks for the
/// files' states on the helpers too; what it finds does not depend on them.
[[nodiscard]] Found walk(FileSource& disk, std::span<const Root> roots, std::uint64_t oldest_ms,
                         const Helpers& helpers = {});

}  // namespace quillet::spend
