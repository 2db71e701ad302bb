#include "app/launcher/search/search_state.hpp"

#include <algorithm>

namespace quillet::launcher {

std::shared_ptr<SearchState> SearchState::start(std::span<const Path> roots, AppList::Reader read_apps,
                                                std::atomic<std::uint64_t>& last_id, const Clock& clock, Log& log) {
    auto state = std::make_shared<SearchState>(std::move(read_apps), last_id, clock, log);
    for (const Path& root : roots) {
        if (!state->drives_.emplace_back(root).watch.usable()) return nullptr;
    }
    for (Drive& drive : state->drives_) {
        const auto allowance = [&self = *state, &drive] { return self.allowance_of(drive); };
        DriveIndexer indexer(drive.root, drive.tree, drive.watch, allowance, clock, log);
        state->threads_.emplace_back(log, "search", [indexer](Wakeup&) mutable { indexer.run(); });
    }
    return state;
}

SearchAnswer SearchState::find(const SearchQuery& query, const Helpers& helpers) {
    const AppList::Apps apps = apps_.current();
    const std::uint32_t now = now_unix_secs(clock_);
    SearchAnswer answer{.rows = find_apps(*apps, query), .ready = true, .count = apps->size()};
    for (const Drive& drive : drives_) {
        // Read first: rows from a walk that ends just now must not pass for complete.
        answer.ready &= drive.root.walked;
        drive.root.table.read([&](const IndexTable& table) {
            merge_found(answer.rows, find_entries(table, drive.root.path, query, now, helpers));
            answer.count += table.live_entries();
        });
    }
    return answer;
}

void SearchState::stop() {
    for (Drive& drive : drives_)
        drive.watch.stop();
}

std::size_t SearchState::allowance_of(const Drive& drive) const {
    std::size_t taken = 0;
    for (const Drive& other : drives_) {
        if (&other != &drive) taken += other.root.count;
    }
    return kIndexBudget - std::min(taken, kIndexBudget);
}

}  // namespace quillet::launcher
