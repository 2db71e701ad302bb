#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/spend/file_source.hpp"

namespace quillet::spend {

/// Texts of which a line must hold one to be worth reading. None: every line is.
struct Sieve {
    std::span<const std::string_view> texts;
};

/// Cuts files into lines, in one buffer of fixed size that serves them all. A line too long for it is looked through
/// while it passes, and read once more, whole, only when it holds the texts of the sieve.
class LineReader {
public:
    /// With its line feed.
    static constexpr std::size_t kMaxLineBytes = 8 * 1024 * 1024;
    /// Longer lines are not kept while they are read.
    static constexpr std::size_t kMostKeptBytes = 1024 * 1024;
    static constexpr std::uint64_t kNoEnd = ~std::uint64_t{0};

    /// The part of a file to read.
    struct Stretch {
        std::uint64_t from = 0;
        /// Lines that begin here or later are left to another reader.
        std::uint64_t until = kNoEnd;
        /// The line in which `from` lies is another reader's.
        bool within = false;
    };

    using OnLine = std::function<void(std::string_view line)>;

    /// Hands on each line of the stretch that is not too long and passes the sieve, and returns the offset after the
    /// last line feed: what follows that is still being written. Within a line, that is `from` when no line begins in
    /// the stretch.
    [[nodiscard]] Result<std::uint64_t> read_lines(OpenFile& file, const Stretch& stretch, const Sieve& sieve,
                                                   const OnLine& on_line);

    /// After a `read_lines` that succeeded, the bytes that end at the offset it returned and are still at hand: most
    /// often some thousands, none when no line feed came. Valid until the next call.
    [[nodiscard]] std::string_view tail() const { return tail_; }

    /// The most that it has held at once.
    [[nodiscard]] std::size_t most_bytes() const { return most_bytes_; }

private:
    struct Passed;

    [[nodiscard]] Result<Passed> pass_long_line(OpenFile& file, std::uint64_t& offset, std::string_view head,
                                                const Sieve& sieve, std::uint64_t until);
    [[nodiscard]] Result<void> read_again(OpenFile& file, std::uint64_t from, std::uint64_t to, const OnLine& on_line);

    std::unique_ptr<char[]> buffer_;
    /// How far into the buffer any reading has touched.
    std::size_t reach_ = 0;
    std::string_view tail_;
    std::size_t most_bytes_ = 0;
};

}  // namespace quillet::spend
