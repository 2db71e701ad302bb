#include "app/spend/line_reader.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "app/spend/byte_search.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;
/// The system copies fastest to an aligned address.
constexpr std::size_t kAlignment = 64;
/// Made once and kept: the system gives its pages as they are first touched, and most lines touch only the first
/// few hundred kilobytes. Making it anew for each file would have every page of it given anew, and each given page
/// costs more than reading it does.
constexpr std::size_t kBufferBytes = kAlignment + LineReader::kMostKeptBytes + kChunkBytes;

/// Finds a text of the sieve in the pieces of a line, of which each begins with the end of the one before.
class Search {
public:
    explicit Search(const Sieve& sieve) : sieve_(sieve), found_(sieve.texts.empty()) {
        for (const std::string_view text : sieve.texts) {
            overlap_ = std::max(overlap_, text.size() - 1);
        }
    }

    /// The bytes of a piece that the next must begin with, so that no text is missed where they meet.
    [[nodiscard]] std::size_t overlap() const { return overlap_; }

    void look(std::string_view piece) {
        found_ = found_ || std::ranges::any_of(sieve_.texts, [&](std::string_view text) {
                     return find_text(piece, text) != piece.npos;
                 });
    }

    [[nodiscard]] bool found() const { return found_; }

private:
    const Sieve& sieve_;
    bool found_;
    std::size_t overlap_ = 0;
};

char* aligned(char* at) {
    return at + (-reinterpret_cast<std::uintptr_t>(at)) % kAlignment;
}

}  // namespace

/// How a long line ended.
struct LineReader::Passed {
    std::optional<std::uint64_t> end;  ///< Nothing when the file ended first.
    bool wanted = false;
    /// The bytes after its line feed that were read with it, in the buffer.
    std::size_t rest_at = 0;
    std::size_t rest = 0;
};

Result<std::uint64_t> LineReader::read_lines(OpenFile& file, const Stretch& stretch, const Sieve& sieve,
                                             const OnLine& on_line) {
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    std::uint64_t offset = stretch.from;
    std::uint64_t line_offset = offset;
    bool passing = stretch.within;  // Over the first line.
    std::size_t kept = 0;           // How much of the unfinished line is in the buffer.
    std::size_t kept_at = 0;
    std::size_t rest = 0;  // Read, after what is kept, and not yet looked at.
    tail_ = {};
    while (true) {
        if (const std::size_t reach = kAlignment + kept + rest + kChunkBytes; reach > reach_) {
            // Only for Wine, whose ReadFile reads each page of the buffer it is given before the system writes it: a
            // fresh page that is read and then written is given twice, the second time with every processor of the
            // program stopped. Written here first, each is given once. On Windows it only touches them a little early.
            std::memset(&buffer_[reach_], 0, reach - reach_);
            reach_ = reach;
        }
        most_bytes_ = std::max(most_bytes_, reach_);
        char* const line_start = &buffer_[-(reinterpret_cast<std::uintptr_t>(buffer_.get()) + kept) % kAlignment];
        if (kept + rest > 0 && line_start != &buffer_[kept_at])
            std::memmove(line_start, &buffer_[kept_at], kept + rest);
        std::size_t count = rest;
        if (rest == 0) {
            ASSIGN_OR_RETURN(count, file.read_at(offset, {line_start + kept, kChunkBytes}));
            offset += count;
        }
        const bool at_end = rest == 0 && count < kChunkBytes;
        rest = 0;

        const char* line = line_start;
        std::string_view fresh(line_start + kept, count);
        for (std::size_t at = find_line_feed(fresh); at != fresh.npos; at = find_line_feed(fresh)) {
            fresh.remove_prefix(at + 1);
            if (!std::exchange(passing, false)) on_line({line, fresh.data()});
            line = fresh.data();
            line_offset = offset - fresh.size();
            if (line_offset >= stretch.until) {
                tail_ = {line_start, line};
                return line_offset;
            }
        }
        // Then no line begins in the stretch.
        if (at_end || (passing && offset >= stretch.until)) {
            tail_ = {line_start, line};
            return line_offset;
        }

        kept = offset - line_offset;
        kept_at = line - buffer_.get();
        if (kept <= kMostKeptBytes) continue;

        const Sieve nothing_wanted{.texts = {}};
        ASSIGN_OR_RETURN(const Passed passed,
                         pass_long_line(file, offset, {line, kept}, passing ? nothing_wanted : sieve,
                                        passing ? stretch.until : kNoEnd));
        if (!passed.end) return line_offset;
        if (passed.wanted && !passing && *passed.end - line_offset <= kMaxLineBytes) {
            RETURN_IF_ERROR(read_again(file, line_offset, *passed.end, on_line));
        }
        passing = false;
        line_offset = *passed.end;
        if (line_offset >= stretch.until) return line_offset;
        kept = 0;
        kept_at = passed.rest_at;
        rest = passed.rest;
    }
}

/// `head` is what of the line is in the buffer already. Gives up at `until`.
Result<LineReader::Passed> LineReader::pass_long_line(OpenFile& file, std::uint64_t& offset, std::string_view head,
                                                      const Sieve& sieve, std::uint64_t until) {
    Search search(sieve);
    search.look(head);
    char* const fresh_at = aligned(buffer_.get() + kAlignment);
    std::size_t kept = std::min(search.overlap(), head.size());
    std::memmove(fresh_at - kept, head.data() + head.size() - kept, kept);
    while (true) {
        ASSIGN_OR_RETURN(const std::size_t count, file.read_at(offset, {fresh_at, kChunkBytes}));
        offset += count;
        const std::size_t feed = find_line_feed({fresh_at, count});
        if (!search.found()) search.look({fresh_at - kept, kept + std::min(feed, count)});
        if (feed != std::string_view::npos) {
            return Passed{
                .end = offset - count + feed + 1,
                .wanted = search.found(),
                .rest_at = static_cast<std::size_t>(fresh_at + feed + 1 - buffer_.get()),
                .rest = count - feed - 1,
            };
        }
        if (count < kChunkBytes || offset >= until) return Passed{};
        kept = search.overlap();
        std::memmove(fresh_at - kept, fresh_at + count - kept, kept);
    }
}

Result<void> LineReader::read_again(OpenFile& file, std::uint64_t from, std::uint64_t to, const OnLine& on_line) {
    std::vector<char> line(to - from);
    most_bytes_ = std::max(most_bytes_, reach_ + line.size());
    ASSIGN_OR_RETURN(const std::size_t count, file.read_at(from, line));
    if (count != line.size() || line.back() != '\n') return fail("the line changed while it was read");
    on_line({line.data(), line.size()});
    return {};
}

}  // namespace quillet::spend
