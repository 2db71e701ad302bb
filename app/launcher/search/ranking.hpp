// The best answers to a query: by score, then apps before the rest, then short and recent names first. Any thread.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/task_runtime.hpp"
#include "app/launcher/search/index_table.hpp"
#include "app/launcher/search/match.hpp"
#include "base/path.hpp"

namespace quillet::launcher {

inline constexpr std::size_t kMostResults = 40;

struct AppEntry {
    std::string name;
    std::string id;  ///< Within the shell's Apps folder.
};

/// The smaller is the better.
struct Candidate {
    std::uint32_t key;
    std::uint32_t age;  ///< In seconds.
    std::uint32_t index;

    auto operator<=>(const Candidate&) const = default;
};

struct ResultTarget {
    bool is_app;
    std::string text;  ///< The app's id, or a full path.

    bool operator==(const ResultTarget&) const = default;
};

struct Found {
    Candidate rank;
    std::string name;
    std::string_view kind;  ///< "app", "file", "folder" or "image".
    ResultTarget target;
};

/// As many of the blocking pool's threads as this computer has use for.
[[nodiscard]] Helpers pool_helpers(TaskRuntime& runtime);

/// Each gives at most `kMostResults`, the best first.
[[nodiscard]] std::vector<Found> find_apps(std::span<const AppEntry> apps, const SearchQuery& query);
[[nodiscard]] std::vector<Found> find_entries(const IndexTable& table, const Path& root, const SearchQuery& query,
                                              std::uint32_t now_seconds, const Helpers& helpers = {});

/// Adds `more` to `best`, and keeps the best of both in order.
void merge_found(std::vector<Found>& best, std::vector<Found> more);

/// The folder that holds `path`, short enough to show: relative to `home` when below it, and without its middle.
[[nodiscard]] std::string place_text(const Path& path, const Path& home);

}  // namespace quillet::launcher
