// Counts a usage record into its file's source, and no record twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/spend/cache.hpp"
#include "app/spend/days.hpp"
#include "app/spend/id_set.hpp"

namespace quillet::spend {

/// The names of the models that one thread's lines name, each kept once: a held record, of which there are many,
/// names its model without a copy of its own, and a line asks the heap for nothing.
class ModelNames {
public:
    /// The name and the suffix joined, as long as the table lives.
    [[nodiscard]] std::string_view keep(std::string_view name, std::string_view suffix = {});

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    std::unordered_set<std::string, Hash, std::equal_to<>> names_;
    std::string_view last_;  ///< Most lines name the model of the line before.
    std::string joined_;
};

/// A record as its line tells it, dated and named, held until the records of the files before its own are counted.
struct HeldRecord {
    std::int64_t day = 0;
    std::uint64_t at = 0;
    std::optional<std::uint64_t> id;
    std::string_view model;  ///< Never empty; kept by the context's names.
    std::uint64_t session = 0;
    Used used;
};

/// What the lines of a scan share. For one thread.
struct ScanContext {
    LocalDay local_day;
    std::int64_t min_day = 0;  ///< Records of earlier days are passed over.
    IdSet seen_ids;            ///< Of every record that any source has counted.
    ModelNames models;
    /// When set, records are held here, in their order, and `seen_ids` is left alone: files read side by side are
    /// counted one after the other.
    std::vector<HeldRecord>* held = nullptr;
};

struct UsageRecord {
    std::uint64_t at = 0;
    std::optional<std::uint64_t> id;
    std::string_view model;  ///< Empty when the line named none.
    std::uint64_t session = 0;
    Used used;
};

/// Counts a record, or holds it when the context says so. A record of no tokens or of a day too old counts for nothing,
/// and is not held.
void add_usage(ScanContext& context, Source& source, const UsageRecord& record);

/// A reply is written again and again while it streams, so a record that the file counted lately is raised to the
/// larger counts. Any other id that has been seen is passed over.
void count_usage(IdSet& seen_ids, Source& source, const HeldRecord& record);

[[nodiscard]] bool has_place(const Source& source, std::uint64_t session);

/// Notes the project of a session, unless the file has named one before.
void add_place(Source& source, std::uint64_t session, std::string_view cwd, std::uint64_t at, bool helper);

}  // namespace quillet::spend
