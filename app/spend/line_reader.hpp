#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/spend/file_source.hpp"

namespace quillet::spend {

/// Cuts files into lines, in one buffer that serves them all and grows only for a long line.
class LineReader {
public:
    /// With its line feed.
    static constexpr std::size_t kMaxLineBytes = 8 * 1024 * 1024;

    using OnLine = std::function<void(std::string_view line)>;

    /// Hands on each line from `offset` that is not too long, and returns the offset after the last line feed: what
    /// follows that is still being written.
    [[nodiscard]] Result<std::uint64_t> read_lines(OpenFile& file, std::uint64_t offset, const OnLine& on_line);

    /// After a `read_lines` that succeeded, the bytes that end at the offset it returned and are still at hand: most
    /// often some thousands, none when no line feed came. Valid until the next call.
    [[nodiscard]] std::string_view tail() const { return tail_; }

private:
    std::vector<char> buffer_;
    std::string_view tail_;
};

}  // namespace quillet::spend
