#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.hpp"

namespace quillet::test {

/// The textbook diff, from a table of lines by lines and with no line hidden: what `line_diff` is held against.
inline std::string table_diff(std::string_view before, std::string_view after) {
    const auto olds = split(before, '\n');
    const auto news = split(after, '\n');
    std::vector common(olds.size() + 1, std::vector<int>(news.size() + 1));
    for (std::size_t i = olds.size(); i-- > 0;) {
        for (std::size_t j = news.size(); j-- > 0;)
            common[i][j] = olds[i] == news[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::string diff;
    for (std::size_t i = 0, j = 0; i < olds.size() || j < news.size(); diff += '\n') {
        if (i < olds.size() && j < news.size() && olds[i] == news[j]) {
            diff.append("  ").append(olds[i++]);
            ++j;
        } else if (j == news.size() || (i < olds.size() && common[i][j + 1] <= common[i + 1][j])) {
            diff.append("- ").append(olds[i++]);
        } else {
            diff.append("+ ").append(news[j++]);
        }
    }
    return diff;
}

}  // namespace quillet::test
