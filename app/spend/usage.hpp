// Counts a usage record into its file's source, and no record twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/spend/cache.hpp"
#include "app/spend/days.hpp"
#include "app/spend/id_set.hpp"

namespace quillet::spend {

/// What the files of one scan share.
struct ScanContext {
    LocalDay local_day;
    std::int64_t min_day = 0;  ///< Records of earlier days are passed over.
    IdSet seen_ids;            ///< Of every record that any source has counted.
};

struct UsageRecord {
    std::uint64_t at = 0;
    std::optional<std::uint64_t> id;
    std::string_view model;  ///< Empty when the line named none.
    std::uint64_t session = 0;
    Used used;
};

/// A reply is written again and again while it streams, so a record that the file counted lately is raised to the
/// larger counts. Any other id that has been seen is passed over.
void add_usage(ScanContext& context, Source& source, const UsageRecord& record);

[[nodiscard]] bool has_place(const Source& source, std::uint64_t session);

/// Notes the project of a session, unless the file has named one before.
void add_place(Source& source, std::uint64_t session, std::string_view cwd, std::uint64_t at, bool helper);

}  // namespace quillet::spend
