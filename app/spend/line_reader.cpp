#include "app/spend/line_reader.hpp"

#include <cstring>

#include "app/spend/byte_search.hpp"

namespace quillet::spend {
namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;
/// The system copies fastest to an aligned address.
constexpr std::size_t kAlignment = 64;

}  // namespace

Result<std::uint64_t> LineReader::read_lines(OpenFile& file, std::uint64_t offset, const OnLine& on_line) {
    std::uint64_t line_offset = offset;
    std::size_t kept = 0;  // How much of the unfinished line is in the buffer; nothing of one that is too long.
    std::size_t kept_at = 0;
    tail_ = {};
    while (true) {
        if (buffer_.size() < kept + kAlignment + kChunkBytes) buffer_.resize(kept + kAlignment + kChunkBytes);
        char* const line_start = &buffer_[-(reinterpret_cast<std::uintptr_t>(buffer_.data()) + kept) % kAlignment];
        if (kept > 0 && line_start != &buffer_[kept_at]) std::memmove(line_start, &buffer_[kept_at], kept);
        ASSIGN_OR_RETURN(const std::size_t count, file.read_at(offset, {line_start + kept, kChunkBytes}));

        const char* line = line_start;
        std::string_view fresh(line_start + kept, count);
        offset += count;
        for (std::size_t at = find_line_feed(fresh); at != fresh.npos; at = find_line_feed(fresh)) {
            fresh.remove_prefix(at + 1);
            const std::uint64_t line_end = offset - fresh.size();
            if (line_end - line_offset <= kMaxLineBytes) on_line({line, fresh.data()});
            line = fresh.data();
            line_offset = line_end;
        }
        if (count < kChunkBytes) {
            tail_ = {line_start, line};
            return line_offset;
        }

        kept = offset - line_offset < kMaxLineBytes ? offset - line_offset : 0;
        kept_at = line - buffer_.data();
    }
}

}  // namespace quillet::spend
