#include "app/launcher/search/drive_index.hpp"

#include <algorithm>

#include "app/launcher/search/changes.hpp"
#include "app/launcher/search/walk.hpp"

namespace quillet::launcher {
namespace {

using namespace std::chrono_literals;
using enum ReadOutcome::Kind;

constexpr std::size_t kMostQueuedChanges = 100'000;
constexpr auto kRescanUnwatched = 1800s;
constexpr auto kRescanAfterLoss = 600s;
constexpr auto kRetry = 30s;
/// Lets a burst of changes arrive as one batch.
constexpr auto kGatherPause = 500ms;

}  // namespace

void DriveIndexer::run() {
    while (!watch_.stopped()) {
        watch_.open();
        Backlog backlog = walk();
        if (watch_.stopped()) return;
        const SteadyTime walked_at = clock_.steady();
        apply_changes(std::exchange(backlog.records, {}));
        root_.walked = true;
        follow_until_rescan(walked_at, backlog.lost);
    }
}

DriveIndexer::Backlog DriveIndexer::walk() {
    // The first walk can be searched while it runs. During a later one the former table serves.
    const bool first = !root_.walked;
    SharedTable aside;
    SharedTable& table = first ? root_.table : aside;
    const SteadyTime started = clock_.steady();
    Backlog backlog;
    walk_root(table, tree_, kRootNode, [&](std::size_t nodes) {
        gather(backlog);
        if (first) root_.count = nodes;
        return has_room(nodes);
    });
    if (watch_.stopped()) return {};

    table.shrink_table();
    if (!first) root_.table.replace(aside.replace({}));
    root_.count = root_.table.own().size();
    log_.write_log("search: {} files and folders in {:.1f} s", root_.table.own().live_entries(),
                   std::chrono::duration<double>(clock_.steady() - started).count());
    return backlog;
}

void DriveIndexer::gather(Backlog& backlog) {
    if (!watch_.is_open()) return;
    ReadOutcome read = watch_.read_changes(0ms);
    if (read.kind == overflow || (read.kind == changes && backlog.records.size() >= kMostQueuedChanges)) {
        backlog.lost = true;
    } else {
        std::ranges::move(read.records, std::back_inserter(backlog.records));
    }
}

void DriveIndexer::follow_until_rescan(SteadyTime walked_at, bool lost) {
    std::optional<SteadyTime> rescan_at;
    if (lost) rescan_at = walked_at + kRescanAfterLoss;
    if (!watch_.is_open()) rescan_at = walked_at + kRescanUnwatched;

    while (!watch_.stopped()) {
        std::optional<std::chrono::milliseconds> left;
        if (rescan_at) left = std::chrono::ceil<std::chrono::milliseconds>(*rescan_at - clock_.steady());
        if (left && *left <= 0ms) return;
        if (!watch_.is_open()) {
            watch_.pause(*left);
            continue;
        }
        const ReadOutcome read = watch_.read_changes(left);
        if (read.kind == changes) apply_changes(read.records);
        if (read.kind == failed) rescan_at = clock_.steady() + kRetry;
        if (read.kind == overflow && !rescan_at) {
            rescan_at = std::max(walked_at + kRescanAfterLoss, clock_.steady() + kRetry);
        }
        watch_.pause(kGatherPause);
    }
}

void DriveIndexer::apply_changes(std::span<const ChangeRecord> records) {
    const WalkProgress room = [this](std::size_t nodes) { return has_room(nodes); };
    for (const ChangeRecord& record : records) {
        if (watch_.stopped()) return;
        apply_change(root_.table, tree_, record, now_unix_secs(clock_), room);
    }
    compact_if_worthwhile(root_.table);
    root_.count = root_.table.own().size();
}

}  // namespace quillet::launcher
