// What is kept of earlier answers. Any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "app/launcher/search/ranking.hpp"
#include "base/guarded.hpp"
#include "base/path.hpp"

namespace quillet::launcher {

/// The latest results by id. The page knows a result by its id alone, so it can open nothing that was not found.
class ResultRing {
public:
    /// The counter outlives the ring, so that an id never stands for two things.
    explicit ResultRing(std::atomic<std::uint64_t>& last_id) : last_id_(last_id) {}

    /// A target keeps its id while it stays in the ring.
    [[nodiscard]] std::uint64_t remember_result(ResultTarget target);
    [[nodiscard]] std::optional<ResultTarget> result_target(std::string_view id) const;

private:
    struct Entry {
        std::uint64_t id;
        ResultTarget target;
    };

    std::atomic<std::uint64_t>& last_id_;
    Guarded<std::deque<Entry>> entries_;  ///< The oldest first.
};

enum class IconSubject {
    unknown,
    file,
    folder,
    marked_folder,  ///< Read-only or system, which is how Explorer marks a folder with an icon of its own.
};

/// Equal for paths that have the same icon.
[[nodiscard]] std::string icon_key(const Path& path, IconSubject subject);

class IconCache {
public:
    [[nodiscard]] std::optional<std::string> find(std::string_view key) const;
    void add(std::string key, std::string url);

private:
    struct Entry {
        std::string key;
        std::string url;
    };

    Guarded<std::deque<Entry>> entries_;  ///< The oldest first.
};

}  // namespace quillet::launcher
