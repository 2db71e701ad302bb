#include "app/spend/scan.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "app/core/beside.hpp"
#include "app/spend/in_order.hpp"
#include "app/spend/line_reader.hpp"
#include "app/spend/lines.hpp"
#include "app/spend/spare_held.hpp"
#include "base/time.hpp"

namespace quillet::spend {
namespace {

constexpr std::uint64_t kMaxAgeMs = 32 * kMsPerDay;
constexpr std::size_t kMarkBytes = 256;
/// An offset that no file reaches.
constexpr std::uint64_t kBeyondAnyFile = std::uint64_t{1} << 62;
/// How many records a file that is read gathers at most before it asks whether it may count them.
constexpr std::size_t kSettleEvery = 1024;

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

/// One file to read on, in one stretch or in several side by side, and what its stretches gave once they are counted.
struct Pass {
    const FoundFile* found = nullptr;
    const Source* known = nullptr;  ///< What earlier scans counted from it.
    /// What its lines have told and its records have counted so far: a copy of `known`, so that a pass that fails
    /// midway leaves nothing behind to be counted twice. Made when its first stretch is read, which tells its lines
    /// here; most passes of many small files wait with none. Its records are counted in reading order, by the thread
    /// that reads a stretch whose turn has come or by the one that counts it.
    std::unique_ptr<Source> source;
    std::uint64_t end = 0;  ///< After the last line of the stretches counted so far.
    std::uint64_t mark = 0;
    /// As planned, until the stretch that opens the file finds that it cannot be reopened: then one.
    std::uint32_t stretches = 1;
    bool opened = false;   ///< Of several stretches, one has come to open the file.
    bool counted = false;  ///< Some of its records are among the seen ids, and not yet in the cache.
    bool broken = false;   ///< A stretch could not be read.
    /// The handle that opened a file of several stretches, which each of them reopens for itself.
    std::unique_ptr<OpenFile> file;

    [[nodiscard]] std::uint64_t from() const { return known ? known->read : 0; }
};

/// What reading a stretch gave, until it is counted.
struct Read {
    std::vector<HeldRecord> held;
    /// That a later stretch's lines named. The first stretch tells its places into its pass's source.
    std::vector<Place> places;
    std::optional<std::uint64_t> end;  ///< After its last line; none when it holds none.
    std::uint64_t mark = 0;
};

/// What one thread reads at a time: a stretch of a file, which is all that is new of it unless it is long.
struct Part {
    Pass* pass = nullptr;
    std::uint32_t index = 0;     ///< Of the stretch in its pass.
    bool last = true;            ///< Of its pass's planned stretches.
    std::unique_ptr<Read> read;  ///< None when it could not be read.

    [[nodiscard]] bool only() const { return index == 0 && last; }
};

/// Of the bytes that are new, the stretch of a part: each begins within the line that ends the one before.
LineReader::Stretch stretch_of(const Part& part) {
    const Pass& pass = *part.pass;
    const std::uint64_t from = pass.from();
    const std::uint64_t step = (pass.found->size - std::min(pass.found->size, from)) / pass.stretches;
    const std::uint64_t begin = from + part.index * step;
    const bool later = part.index > 0;
    return {.from = later ? begin - 1 : begin,
            .until = part.index + 1 < pass.stretches ? begin + step : LineReader::kNoEnd,
            .within = later};
}

/// What one thread needs to read files.
struct Reader {
    Reader(const LocalDay& local_day, std::int64_t min_day)
        : context{.local_day = remember_by_hour(local_day), .min_day = min_day, .held = &held} {}

    LineReader lines;
    std::vector<HeldRecord> held;
    ScanContext context;
};

class Scan {
public:
    Scan(Cache& cache, FileSource& disk, const Found& found, const LocalDay& local_day, std::int64_t min_day,
         const Spread& spread)
        : cache_(cache),
          disk_(disk),
          found_(found),
          local_day_(local_day),
          min_day_(min_day),
          spread_(spread),
          spare_held_(spread.most_held) {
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
            std::erase_if(source.sums, [&](const Sum& sum) { return sum.day < min_day_; });
        }
        plan();
        if (passes_.empty()) return outcome_;

        gather_ids();
        readers_.resize(1 + std::min(spread_.helpers.count, parts_.size() - 1));
        read_in_order(parts_.size(), spread_.helpers, spread_.most_held,
                      {
                          .read = [this](std::size_t item, std::size_t thread,
                                         Reading& reading) { return read_part(parts_[item], reader(thread), reading); },
                          .count = [this](std::size_t item) { count_part(parts_[item]); },
                      });
        for (const auto& reader : readers_) {
            if (reader) outcome_.line_bytes += reader->lines.most_bytes();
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

    /// The files that changed, in reading order, each in its stretches. A path that two roots share is read once.
    void plan() {
        std::unordered_set<std::uint64_t> planned;
        for (const FoundFile& file : found_.files) {
            const auto known = cache_.find(file.key);
            if (known != cache_.end() && is_unchanged(known->second, file)) continue;
            if (!planned.insert(file.key).second) continue;
            Pass& pass = passes_.emplace_back(Pass{.found = &file});
            if (known != cache_.end()) pass.known = &known->second;
            pass.stretches = stretches_of(pass);
        }
        // Held for the whole scan, and many thousands on a first scan.
        passes_.shrink_to_fit();
        std::size_t parts = 0;
        for (const Pass& pass : passes_) {
            parts += pass.stretches;
        }
        parts_.reserve(parts);
        for (Pass& pass : passes_) {
            for (std::uint32_t index = 0; index < pass.stretches; ++index) {
                parts_.push_back({.pass = &pass, .index = index, .last = index + 1 == pass.stretches});
            }
        }
    }

    /// What is new of a Claude transcript is cut when it makes two stretches or more.
    [[nodiscard]] std::uint32_t stretches_of(const Pass& pass) const {
        if (pass.found->codex) return 1;
        const std::uint64_t size = pass.found->size;
        return static_cast<std::uint32_t>(
            std::max<std::uint64_t>(1, (size - std::min(size, pass.from())) / spread_.stretch_bytes));
    }

    Reader& reader(std::size_t thread) {
        if (!readers_[thread]) readers_[thread] = std::make_unique<Reader>(local_day_, min_day_);
        return *readers_[thread];
    }

    /// Returns how many records the part holds for `count_part`.
    std::size_t read_part(Part& part, Reader& reader, Reading& reading) {
        const auto file = open(part);
        if (part.index >= part.pass->stretches) {
            // What is new of its file is read whole, by the first.
            part.read = std::make_unique<Read>();
            return 0;
        }
        if (!file) return 0;
        part.read = read_stretch(part, *file, reader, reading);
        return part.read ? part.read->held.size() : 0;
    }

    /// The part's own handle of its file, or null when it has none to read. A stretch that is its file's only one opens
    /// it. Of several, the first to come opens the file, and each reads through a handle of its own that it reopens
    /// from that one. When the first reopen gives nothing, what is new is read as one stretch through the handle that
    /// opened; when a later one does, its stretch goes unread, as after a read error.
    std::unique_ptr<OpenFile> open(const Part& part) {
        Pass& pass = *part.pass;
        if (part.only()) return open_on(pass);
        const std::lock_guard lock(opening_);
        if (!std::exchange(pass.opened, true)) {
            pass.file = open_on(pass);
            if (!pass.file) return nullptr;
            if (auto own = pass.file->reopen()) return own;
            pass.stretches = 1;
        }
        if (pass.stretches > 1) return pass.file ? pass.file->reopen() : nullptr;
        return part.index == 0 ? std::move(pass.file) : nullptr;
    }

    /// It may have been locked when it was checked, or rewritten since: the next scan then starts it over.
    std::unique_ptr<OpenFile> open_on(const Pass& pass) {
        auto file = disk_.open(pass.found->path);
        if (file && pass.known && window_mark(*file, pass.known->read) != pass.known->mark) return nullptr;
        return file;
    }

    /// Null when it could not be read to its end.
    std::unique_ptr<Read> read_stretch(const Part& part, OpenFile& file, Reader& reader, Reading& reading) {
        Pass& pass = *part.pass;
        const LineReader::Stretch stretch = stretch_of(part);
        // A later stretch is read before all those before it are: into a source of its own, whose places are joined
        // to the file's when it is counted. Only Claude's transcripts are cut, and their lines carry nothing else from
        // one to the next.
        Source own;
        Source& source = part.index == 0 ? start(pass) : own;
        const auto end = read_holding(file, stretch, pass, source, reader, reading);
        if (!end) return nullptr;
        auto read = std::make_unique<Read>();
        if (!stretch.within || *end != stretch.from) {
            const auto mark = window_mark(file, *end, reader.lines.tail());
            if (!mark) return nullptr;
            read->end = *end;
            read->mark = *mark;
        }
        read->places = std::move(own.places);
        read->held = std::exchange(reader.held, spare_held_.take());
        return read;
    }

    Source& start(Pass& pass) {
        pass.source = std::make_unique<Source>(pass.known ? *pass.known : Source{.codex = pass.found->codex});
        return *pass.source;
    }

    /// Reads the lines of a stretch of the pass's file into `source` and holds their records in the thread's `held`. A
    /// long file holds no more than some records at a time once the files before it are counted: it then counts those
    /// it holds into its pass.
    Result<std::uint64_t> read_holding(OpenFile& file, const LineReader::Stretch& stretch, Pass& pass, Source& source,
                                       Reader& reader, Reading& reading) {
        const bool codex = pass.found->codex;
        const auto read_line = codex ? read_codex_line : read_claude_line;
        std::vector<HeldRecord>& held = reader.held;
        held.clear();
        const std::size_t settle_every = std::clamp<std::size_t>(spread_.most_held / 4, 1, kSettleEvery);
        std::size_t told = 0;
        const std::function<void()> count_held_early = [&] {
            count_held(pass, held);
            held.clear();
        };
        return reader.lines.read_lines(file, stretch, codex ? kCodexSieve : kClaudeSieve, [&](std::string_view line) {
            read_line(source, line, reader.context);
            if (held.size() >= told + settle_every) {
                told = reading.settle(held.size(), count_held_early) ? 0 : held.size();
            }
        });
    }

    /// In reading order, after every stretch before this one.
    void count_part(Part& part) {
        Pass& pass = *part.pass;
        const std::unique_ptr<Read> read = std::move(part.read);
        pass.broken |= !read;
        if (!pass.broken) add(pass, *read);
        if (read) spare_held_.give(std::move(read->held));
        if (part.last) keep(pass);
    }

    /// What a stretch gave, after all that those before it gave.
    void add(Pass& pass, Read& read) {
        count_held(pass, read.held);
        for (Place& place : read.places) {
            if (!has_place(*pass.source, place.session)) pass.source->places.push_back(std::move(place));
        }
        if (read.end) {
            pass.end = *read.end;
            pass.mark = read.mark;
        }
    }

    void count_held(Pass& pass, std::span<const HeldRecord> held) {
        if (pass.broken) return;
        for (const HeldRecord& record : held) {
            count_usage(seen_ids_, *pass.source, record);
        }
        pass.counted |= !held.empty();
    }

    /// Into the cache, once every stretch of the pass is counted; nothing of it when one could not be read.
    void keep(Pass& pass) {
        pass.file.reset();
        std::unique_ptr<Source> counted = std::move(pass.source);
        if (pass.broken) {
            // Its ids are no one's now.
            if (pass.counted) gather_ids();
            return;
        }
        Source& source = *counted;
        outcome_.dirty = true;
        outcome_.files_read += 1;
        outcome_.bytes_read += pass.end - source.read;
        source.len = pass.found->size;
        source.changed = pass.found->modified;
        source.read = pass.end;
        source.mark = pass.mark;
        // A first scan keeps many thousands of these until it is saved.
        source.sums.shrink_to_fit();
        source.places.shrink_to_fit();
        source.recent.shrink_to_fit();
        cache_[pass.found->key] = std::move(source);
    }

    void gather_ids() {
        seen_ids_ = {};
        for (const auto& [key, source] : cache_) {
            for (const Sum& sum : source.sums) {
                for (const std::uint64_t id : sum.ids) {
                    seen_ids_.insert(id);
                }
            }
        }
    }

    Cache& cache_;
    FileSource& disk_;
    const Found& found_;
    const LocalDay& local_day_;
    const std::int64_t min_day_;
    const Spread& spread_;
    std::unordered_map<std::uint64_t, const FoundFile*> files_;
    std::vector<Pass> passes_;
    std::vector<Part> parts_;
    std::mutex opening_;
    std::vector<std::unique_ptr<Reader>> readers_;  ///< One for each thread, made when it first reads.
    SpareHeld spare_held_;
    IdSet seen_ids_;
    ScanOutcome outcome_;
};

}  // namespace

ScanOutcome update_cache(Cache& cache, FileSource& disk, std::span<const Root> roots, std::uint64_t now_ms,
                         const LocalDay& local_day, const Spread& spread, const std::function<void()>& meanwhile) {
    const std::uint64_t oldest_ms = now_ms - std::min(now_ms, kMaxAgeMs);
    std::optional<Beside> beside;
    if (meanwhile) beside.emplace(spread.helpers, meanwhile);
    const Found found = walk(disk, roots, oldest_ms, spread.helpers);
    if (beside) beside->finish();
    return Scan(cache, disk, found, local_day, oldest_counted_day(local_day(now_ms)), spread).run(oldest_ms);
}

}  // namespace quillet::spend
