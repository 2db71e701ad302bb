// The providers' list prices. Any thread.
#pragma once

#include <optional>
#include <string_view>

#include "app/spend/used.hpp"

namespace quillet::spend {

/// Change it with every change of the table: sums that were priced under another date are counted anew.
inline constexpr std::string_view kPricesDate = "2026-12-13";

/// The name without a trailing "-20260301" or "-2026-03-01".
[[nodiscard]] std::string_view strip_date_suffix(std::string_view name);

/// The table's own text of the name, which lasts as long as the program; nothing unless the table has that name.
[[nodiscard]] std::optional<std::string_view> priced_name(std::string_view name);

/// The dollars of one record; nothing unless the table has exactly that name.
[[nodiscard]] std::optional<double> price_of(std::string_view name, const Used& used);

}  // namespace quillet::spend
