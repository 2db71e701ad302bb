// Timing, and the rows of the table that scripts/bench prints, for benchmarks written in C++.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace quillet::bench {

struct Row {
    std::string what;
    std::string figure;
    std::string baseline{};  ///< The plain way to do the same thing, measured in the same run.
    std::string goal{};
    std::optional<bool> met{};  ///< Left out when there is no goal.
};

inline void report(const Row& row) {
    const char* verdict = !row.met ? "" : *row.met ? "yes" : "NO";
    fmt::print("row\t{}\t{}\t{}\t{}\t{}\n", row.what, row.figure, row.baseline, row.goal, verdict);
    std::fflush(stdout);
}

/// Runs the work `runs` times, at least once, and returns the median duration in milliseconds.
template <typename Work>
[[nodiscard]] double median_ms(int runs, Work&& work) {
    std::vector<double> times_ms;
    do {
        const auto start = std::chrono::steady_clock::now();
        work();
        times_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    } while (std::ssize(times_ms) < runs);
    std::ranges::sort(times_ms);
    return times_ms[times_ms.size() / 2];
}

[[nodiscard]] inline std::string format_ms(double ms) {
    return fmt::format("{:.{}f} ms", ms, ms < 10 ? 2 : 0);
}

}  // namespace quillet::bench
