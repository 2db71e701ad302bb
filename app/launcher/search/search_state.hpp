#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <span>

#include "app/core/worker.hpp"
#include "app/launcher/search/app_list.hpp"
#include "app/launcher/search/drive_index.hpp"
#include "app/launcher/search/results.hpp"
#include "app/launcher/search/system_drive.hpp"

namespace quillet::launcher {

struct SearchAnswer {
    std::vector<Found> rows;
    /// Every drive has been walked once.
    bool ready = false;
    /// The apps, files and folders that are known.
    std::size_t count = 0;
};

/// All that exists only while the search is on: a thread and an index for each drive, the apps, and what is kept of
/// earlier answers. Any thread; destruction waits for the threads.
class SearchState {
public:
    /// Null when the threads could not be given a way to stop.
    [[nodiscard]] static std::shared_ptr<SearchState> start(std::span<const Path> roots, AppList::Reader read_apps,
                                                            std::atomic<std::uint64_t>& last_id, const Clock& clock,
                                                            Log& log);

    SearchState(AppList::Reader read_apps, std::atomic<std::uint64_t>& last_id, const Clock& clock, Log& log)
        : results(last_id), clock_(clock), apps_(std::move(read_apps), clock, log) {}
    ~SearchState() { stop(); }

    [[nodiscard]] SearchAnswer find(const SearchQuery& query, const Helpers& helpers);

    /// Asks the drives' threads to end, without waiting for them.
    void stop();

    ResultRing results;
    IconCache icons;

private:
    struct Drive {
        explicit Drive(const Path& path) : root{.path = path}, tree(path), watch(path) {}

        SearchRoot root;
        SystemTree tree;
        SystemWatch watch;
    };

    [[nodiscard]] std::size_t allowance_of(const Drive& drive) const;

    const Clock& clock_;
    AppList apps_;
    std::deque<Drive> drives_;
    std::deque<Worker> threads_;
};

}  // namespace quillet::launcher
