#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillet::spend {

/// Counts come from files that anyone may have written, so their sums stop at the top instead of wrapping.
[[nodiscard]] constexpr std::uint64_t add_tokens(std::uint64_t a, std::uint64_t b) {
    return a + std::min(b, std::numeric_limits<std::uint64_t>::max() - a);
}

/// The tokens of one record, by the classes that are priced apart.
struct Used {
    std::uint64_t input = 0;  ///< Neither read from a cache nor written to one.
    std::uint64_t output = 0;
    std::uint64_t write = 0;       ///< Written to a short-lived cache.
    std::uint64_t write_long = 0;  ///< Written to a one-hour cache.
    std::uint64_t read = 0;        ///< Read from a cache.

    [[nodiscard]] constexpr std::uint64_t input_side() const {
        return add_tokens(add_tokens(input, write), add_tokens(write_long, read));
    }
    [[nodiscard]] constexpr std::uint64_t total() const { return add_tokens(input_side(), output); }

    bool operator==(const Used&) const = default;
};

}  // namespace quillet::spend
