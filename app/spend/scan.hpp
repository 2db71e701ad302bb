#pragma once

#include <cstdint>
#include <span>

#include "app/spend/cache.hpp"
#include "app/spend/days.hpp"
#include "app/spend/walk.hpp"

namespace quillet::spend {

struct ScanOutcome {
    bool dirty = false;  ///< The cache is worth saving.
    std::size_t files_read = 0;
    std::uint64_t bytes_read = 0;
};

/// Brings the cache up to date with the transcripts below the roots. A file that has not changed is not opened, one
/// that has grown is read from where the last scan stopped, and one that was rewritten is counted anew. A file that
/// cannot be read now stays as it was counted, for a later scan.
[[nodiscard]] ScanOutcome update_cache(Cache& cache, FileSource& disk, std::span<const Root> roots,
                                       std::uint64_t now_ms, const LocalDay& local_day);

}  // namespace quillet::spend
