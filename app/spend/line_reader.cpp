#include "app/spend/line_reader.hpp"

#include <cstring>

#include "app/spend/byte_search.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;

}  // namespace

Result<std::uint64_t> LineReader::read_lines(OpenFile& file, std::uint64_t offset, const OnLine& on_line) {
    std::uint64_t line_offset = offset;
    std::size_t kept = 0;  // The buffer begins with this much of the unfinished line; none of one that is too long.
    while (true) {
        if (buffer_.size() < kept + kChunkBytes) buffer_.resize(kept + kChunkBytes);
        ASSIGN_OR_RETURN(const std::size_t count, file.read_at(offset, {&buffer_[kept], kChunkBytes}));

        const char* line = buffer_.data();
        std::string_view fresh(&buffer_[kept], count);
        offset += count;
        for (std::size_t at = find_line_feed(fresh); at != fresh.npos; at = find_line_feed(fresh)) {
            fresh.remove_prefix(at + 1);
            const std::uint64_t line_end = offset - fresh.size();
            if (line_end - line_offset <= kMaxLineBytes) on_line({line, fresh.data()});
            line = fresh.data();
            line_offset = line_end;
        }
        if (count < kChunkBytes) return line_offset;

        kept = offset - line_offset < kMaxLineBytes ? offset - line_offset : 0;
        if (line != buffer_.data()) std::memmove(buffer_.data(), line, kept);
    }
}

}  // namespace quillet::spend
