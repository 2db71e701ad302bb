#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "app/core/helpers.hpp"
#include "app/spend/cache.hpp"
#include "app/spend/days.hpp"
#include "app/spend/walk.hpp"

namespace quillet::spend {

struct ScanOutcome {
    bool dirty = false;  ///< The cache is worth saving.
    std::size_t files_read = 0;
    std::uint64_t bytes_read = 0;
    /// What the reading threads' line buffers held, each at its most, together.
    std::size_t line_bytes = 0;
};

/// How a scan spreads its reading over threads.
struct Spread {
    Helpers helpers;
    /// Records that the files which are read ahead of their turn may hold before their readers wait: some megabytes.
    std::size_t most_held = 32 * 1024;
    /// What is new of a Claude transcript is read in stretches of this size, side by side, when there are two or more:
    /// each through a handle reopened from the one that opened the file, or all as one when it cannot be reopened.
    std::uint64_t stretch_bytes = 16 * 1024 * 1024;
};

/// Brings the cache up to date with the transcripts below the roots. A file that has not changed is not opened, one
/// that has grown is read from where the last scan stopped, and one that was rewritten is counted anew. A file that
/// cannot be read now stays as it was counted, for a later scan.
///
/// Files are read side by side on the helpers, and counted in reading order: the outcome is the same for any number of
/// them. `disk` and `local_day` are called from all of these threads at once.
///
/// `meanwhile`, when set, runs while the files are found, on a helper when one comes in time; it may fill the cache.
/// When finding them throws, what a helper began of it is waited for, and what none began is left undone.
[[nodiscard]] ScanOutcome update_cache(Cache& cache, FileSource& disk, std::span<const Root> roots,
                                       std::uint64_t now_ms, const LocalDay& local_day, const Spread& spread = {},
                                       const std::function<void()>& meanwhile = {});

}  // namespace quillet::spend
