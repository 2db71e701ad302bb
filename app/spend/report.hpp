// What the page shows of the cache. Money is in US dollars at list prices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/spend/cache.hpp"
#include "base/json.hpp"

namespace quillet::spend {

struct Amount {
    double usd = 0;
    std::uint64_t tokens = 0;
};

struct SpendDay : Amount {
    std::string day;  ///< "2026-03-09".
};

struct SpendModel : Amount {
    std::string_view agent;  ///< "claude" or "codex".
    std::string name;
    bool priced = false;
};

struct SpendSession : Amount {
    std::string_view agent;
    std::string project;
    std::uint64_t at = 0;  ///< Its latest record.
};

struct SpendReport {
    Amount today;
    Amount month;
    double heading = 0;                  ///< The month's dollars by its end, at the pace so far.
    std::uint64_t unpriced = 0;          ///< The month's tokens of models without a price.
    std::vector<SpendDay> days;          ///< The last is today.
    std::vector<SpendModel> models;      ///< The month's, dearest first.
    std::vector<SpendSession> sessions;  ///< The month's latest, latest first.
    std::string_view prices;             ///< The date of the price table.
};

/// What is dated after `today`, as after a change of the clock, counts as today's.
[[nodiscard]] SpendReport build_report(const Cache& cache, std::int64_t today);

void to_json(Json& json, const SpendReport& report);

}  // namespace quillet::spend
