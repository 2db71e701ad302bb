#include "app/spend/scan.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "app/spend/line_reader.hpp"
#include "app/spend/lines.hpp"
#include "base/time.hpp"

namespace quillet::spend {
namespace {

constexpr std::uint64_t kMaxAgeMs = 32 * kMsPerDay;
constexpr std::size_t kMarkBytes = 256;
/// An offset that no file reaches.
constexpr std::uint64_t kBeyondAnyFile = std::uint64_t{1} << 62;

/// A hash of the bytes that end at `offset`; nothing when they are not all there.
std::optional<std::uint64_t> window_mark(OpenFile& file, std::uint64_t offset) {
    std::array<char, kMarkBytes> bytes{};
    const std::size_t size = std::min<std::uint64_t>(offset, bytes.size());
    if (file.read_at(offset - size, {bytes.data(), size}) != size) return std::nullopt;
    return spend_hash({{bytes.data(), size}});
}

/// The same, from the bytes that were just read where they reach back far enough: one read less for each file.
std::optional<std::uint64_t> window_mark(OpenFile& file, std::uint64_t offset, std::string_view read) {
    const std::size_t size = std::min<std::uint64_t>(offset, kMarkBytes);
    if (read.size() < size) return window_mark(file, offset);
    return spend_hash({read.substr(read.size() - size)});
}

bool is_unchanged(const Source& source, const FoundFile& file) {
    return source.len == file.size && source.changed == file.modified;
}

class Scan {
public:
    Scan(Cache& cache, FileSource& disk, const Found& found, ScanContext context)
        : cache_(cache), disk_(disk), found_(found), context_(std::move(context)) {
        for (const FoundFile& file : found.files) {
            files_.emplace(file.key, &file);
        }
    }

    ScanOutcome run(std::uint64_t oldest_ms) {
        drop([&](std::uint64_t, const Source& source) { return source.changed < oldest_ms; });
        if (drop([&](std::uint64_t key, const Source& source) { return !still_holds(key, source); })) {
            // What these passed over as counted elsewhere may be counted nowhere now.
            drop([&](std::uint64_t key, Source& source) { return source.shared && can_start_over(key, source); });
        }
        for (auto& [key, source] : cache_) {
            std::erase_if(source.sums, [&](const Sum& sum) { return sum.day < context_.min_day; });
        }
        for (const FoundFile& file : found_.files) {
            read_on(file);
        }
        return outcome_;
    }

private:
    /// Tells whether any source went.
    bool drop(auto goes) {
        const std::size_t before = cache_.size();
        for (auto entry = cache_.begin(); entry != cache_.end();) {
            entry = goes(entry->first, entry->second) ? cache_.erase(entry) : std::next(entry);
        }
        outcome_.dirty |= cache_.size() != before;
        return cache_.size() != before;
    }

    /// Whether the bytes that were counted are still the file's, as far as can be told.
    bool still_holds(std::uint64_t key, const Source& source) {
        const auto found = files_.find(key);
        if (found == files_.end()) return found_.compressed_keys.contains(key);
        if (is_unchanged(source, *found->second)) return true;
        const auto file = disk_.open(found->second->path);
        return !file || window_mark(*file, source.read) == source.mark;
    }

    /// A file that survives only compressed cannot be counted again, and so keeps its sums. One that is locked keeps
    /// them until it opens, when it will look as if it had been cut short.
    bool can_start_over(std::uint64_t key, Source& source) {
        const auto found = files_.find(key);
        if (found == files_.end()) return false;
        if (disk_.open(found->second->path)) return true;
        source.len = source.read = kBeyondAnyFile;
        return false;
    }

    /// Counts into a copy, so that a pass that fails midway leaves nothing behind to be counted twice.
    void read_on(const FoundFile& found) {
        const auto known = cache_.find(found.key);
        if (known != cache_.end() && is_unchanged(known->second, found)) return;
        const auto file = disk_.open(found.path);
        if (!file) return;
        // It may have been locked when it was checked, or rewritten since. The next scan then starts it over.
        if (known != cache_.end() && window_mark(*file, known->second.read) != known->second.mark) return;
        if (!ids_gathered_) gather_ids();

        Source source = known != cache_.end() ? known->second : Source{.codex = found.codex};
        const auto read_line = source.codex ? read_codex_line : read_claude_line;
        const auto end =
            lines_.read_lines(*file, source.read, [&](std::string_view line) { read_line(source, line, context_); });
        const auto mark = end ? window_mark(*file, *end, lines_.tail()) : std::nullopt;
        if (!mark) {
            ids_gathered_ = false;
            return;
        }

        outcome_.dirty = true;
        outcome_.files_read += 1;
        outcome_.bytes_read += *end - source.read;
        source.len = found.size;
        source.changed = found.modified;
        source.read = *end;
        source.mark = *mark;
        cache_[found.key] = std::move(source);
    }

    void gather_ids() {
        context_.seen_ids = {};
        for (const auto& [key, source] : cache_) {
            for (const Sum& sum : source.sums) {
                for (const std::uint64_t id : sum.ids) {
                    context_.seen_ids.insert(id);
                }
            }
        }
        ids_gathered_ = true;
    }

    Cache& cache_;
    FileSource& disk_;
    const Found& found_;
    std::unordered_map<std::uint64_t, const FoundFile*> files_;
    ScanContext context_;
    bool ids_gathered_ = false;  ///< A scan that reads nothing never needs them.
    LineReader lines_;
    ScanOutcome outcome_;
};

}  // namespace

ScanOutcome update_cache(Cache& cache, FileSource& disk, std::span<const Root> roots, std::uint64_t now_ms,
                         const LocalDay& local_day) {
    const std::uint64_t oldest_ms = now_ms - std::min(now_ms, kMaxAgeMs);
    const Found found = walk(disk, roots, oldest_ms);
    ScanContext context{.local_day = remember_by_hour(local_day), .min_day = oldest_counted_day(local_day(now_ms))};
    return Scan(cache, disk, found, std::move(context)).run(oldest_ms);
}

}  // namespace quillet::spend
