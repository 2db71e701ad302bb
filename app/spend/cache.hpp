// What has been counted from each transcript, and what it takes to go on counting. Members are named as in spend.json.
// Times are milliseconds since 1970 UTC, days are local days since 1970-01-01.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/spend/model_name.hpp"
#include "app/spend/used.hpp"
#include "base/fnv.hpp"
#include "base/result.hpp"

namespace quillet::spend {

/// Makes every key and id of the cache, which so holds no path and no session's name.
[[nodiscard]] constexpr std::uint64_t spend_hash(std::initializer_list<std::string_view> parts) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const std::string_view part : parts) {
        hash = fnv1a("\xFF", fnv1a(part, hash));
    }
    return hash;
}

/// The total of one day, model and session in one file.
struct Sum {
    std::int64_t day = 0;
    ModelName model;
    std::uint64_t session = 0;
    std::uint64_t at = 0;  ///< Of the latest record.
    double usd = 0;
    std::uint64_t tokens = 0;
    std::vector<std::uint64_t> ids;  ///< No other sum of the cache holds any of them.
};

/// Where a session ran.
struct Place {
    std::uint64_t session = 0;
    std::string project;
    std::uint64_t since = 0;
    bool helper = false;  ///< A sidechain, or a thread with a parent.
};

/// A record whose counts a later line may still raise.
struct Recent {
    std::uint64_t id = 0;
    std::int64_t day = 0;
    ModelName model;
    std::uint64_t session = 0;
    Used used;
};

/// As Codex reports it: `input_tokens` includes the two kinds of cached tokens.
struct CodexUsage {
    std::int64_t input_tokens = 0;
    std::int64_t cached_input_tokens = 0;
    std::int64_t cache_write_input_tokens = 0;
    std::int64_t output_tokens = 0;

    bool operator==(const CodexUsage&) const = default;
};

struct CodexRecord {
    std::uint64_t at = 0;
    std::optional<std::uint64_t> id;
    CodexUsage usage;
};

/// What a Codex rollout has said so far that bears on its later lines.
struct Turn {
    std::string thread;
    std::uint64_t session = 0;
    std::string model;
    std::uint64_t born = 0;
    bool heir = false;                 ///< It has a parent, or was forked from another thread.
    CodexUsage total;                  ///< The latest running total.
    bool records = false;              ///< It has usage records, which take the place of running totals.
    std::vector<CodexRecord> waiting;  ///< Came before any model was named.
};

/// What is known of one transcript.
struct Source {
    bool codex = false;
    std::uint64_t len = 0;      ///< The file's size when it was last read.
    std::uint64_t changed = 0;  ///< Its last write at that time.
    std::uint64_t read = 0;     ///< Where its last whole line ended.
    std::uint64_t mark = 0;     ///< A hash of the bytes just before `read`.
    bool shared = false;        ///< It holds a record that had been counted already.
    std::vector<Sum> sums;
    std::vector<Place> places;
    std::vector<Recent> recent;  ///< Oldest first.
    Turn turn;
};

/// By `path_key`.
using Cache = std::map<std::uint64_t, Source>;

[[nodiscard]] std::string write_cache(const Cache& cache);
/// The same text, handed on in pieces of about a megabyte: a month of many files makes tens of megabytes.
[[nodiscard]] Result<void> write_cache(const Cache& cache,
                                       const std::function<Result<void>(std::string_view piece)>& put);

/// Empty for a text that is damaged, of another layout or priced by another table.
[[nodiscard]] Cache read_cache(std::string_view text);

}  // namespace quillet::spend
