#pragma once

#include <atomic>
#include <functional>
#include <span>

#include "app/core/log.hpp"
#include "app/launcher/search/drive.hpp"
#include "app/launcher/search/index_table.hpp"
#include "base/clock.hpp"
#include "base/path.hpp"

namespace quillet::launcher {

/// Nodes, over all drives together.
inline constexpr std::size_t kIndexBudget = 2'000'000;

/// One drive's index as every thread sees it. Only the drive's own thread writes.
struct SearchRoot {
    Path path;
    SharedTable table;
    /// The nodes that count against the budget.
    std::atomic<std::size_t> count = 0;
    /// The first walk is over, and the changes that came during it are applied.
    std::atomic<bool> walked = false;
};

[[nodiscard]] inline std::uint32_t now_unix_secs(const Clock& clock) {
    return static_cast<std::uint32_t>(clock.now_ms() / 1000);
}

/// The work of a drive's thread: walks the drive, follows its changes, and walks again when some were lost.
class DriveIndexer {
public:
    /// How many nodes the other drives leave to this one.
    using Allowance = std::function<std::size_t()>;

    DriveIndexer(SearchRoot& root, FileTree& tree, DriveWatch& watch, Allowance allowance, const Clock& clock, Log& log)
        : root_(root), tree_(tree), watch_(watch), allowance_(std::move(allowance)), clock_(clock), log_(log) {}

    /// Returns when the watch is stopped.
    void run();

private:
    struct Backlog {
        std::vector<ChangeRecord> records;
        bool lost = false;
    };

    [[nodiscard]] Backlog walk();
    void gather(Backlog& backlog);
    void follow_until_rescan(SteadyTime walked_at, bool lost);
    void apply_changes(std::span<const ChangeRecord> records);
    [[nodiscard]] bool has_room(std::size_t nodes) const { return !watch_.stopped() && nodes < allowance_(); }

    SearchRoot& root_;
    FileTree& tree_;
    DriveWatch& watch_;
    Allowance allowance_;
    const Clock& clock_;
    Log& log_;
};

}  // namespace quillet::launcher
