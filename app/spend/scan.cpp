#include "app/spend/scan.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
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

/// One file to read on, and what reading it gave.
struct Pass {
    const FoundFile* found = nullptr;
    const Source* known = nullptr;  ///< What earlier scans counted from it.
    /// Counted up to `held`, which follows; none when nothing of the pass is kept. Apart, since most passes of many
    /// small files wait with none.
    std::unique_ptr<Source> source;
    std::vector<HeldRecord> held;
    std::uint64_t end = 0;
    std::uint64_t mark = 0;
    bool counted_early = false;  ///< Some of its records were counted while it was read.
    bool broken = false;         ///< A stretch could not be read.
    /// Of a file read in stretches, which all read the file that the first of them opened.
    bool opened = false;
    std::unique_ptr<OpenFile> file;
};

/// What one thread reads at a time: a whole file, or a stretch of a long one. The stretches of a file have a copy of
/// its source from when the first of them is counted.
struct Part {
    Pass* pass = nullptr;
    LineReader::Stretch stretch;
    bool whole = true;
    bool last = true;
    bool read = false;                 ///< To its end, where `end` tells.
    std::optional<std::uint64_t> end;  ///< After its last line; none when it holds none.
    std::uint64_t mark = 0;
    std::vector<HeldRecord> held;
    std::vector<Place> places;
};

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

    /// The files that changed, in reading order. A path that two roots share is read once.
    void plan() {
        std::unordered_set<std::uint64_t> planned;
        for (const FoundFile& file : found_.files) {
            const auto known = cache_.find(file.key);
            if (known != cache_.end() && is_unchanged(known->second, file)) continue;
            if (!planned.insert(file.key).second) continue;
            passes_.push_back({.found = &file, .known = known != cache_.end() ? &known->second : nullptr});
        }
        // Held for the whole scan, and many thousands on a first scan.
        passes_.shrink_to_fit();
        std::size_t parts = 0;
        for (const Pass& pass : passes_) {
            parts += stretches_of(pass);
        }
        parts_.reserve(parts);
        for (Pass& pass : passes_) {
            const std::uint64_t from = pass.known ? pass.known->read : 0;
            const std::uint64_t stretches = stretches_of(pass);
            if (stretches == 1) {
                parts_.push_back({.pass = &pass, .stretch = {.from = from}});
                continue;
            }
            // Each begins within the line that ends the one before.
            const std::uint64_t step = (pass.found->size - from) / stretches;
            for (std::uint64_t stretch = 0; stretch < stretches; ++stretch) {
                const std::uint64_t begin = from + stretch * step;
                parts_.push_back({
                    .pass = &pass,
                    .stretch = {.from = stretch == 0 ? begin : begin - 1,
                                .until = stretch + 1 < stretches ? begin + step : LineReader::kNoEnd,
                                .within = stretch > 0},
                    .whole = false,
                    .last = stretch + 1 == stretches,
                });
            }
        }
    }

    /// What is new of a Claude transcript is cut when it makes two stretches or more.
    [[nodiscard]] std::uint64_t stretches_of(const Pass& pass) const {
        const std::uint64_t from = pass.known ? pass.known->read : 0;
        if (pass.found->codex) return 1;
        return std::max<std::uint64_t>(1,
                                       (pass.found->size - std::min(pass.found->size, from)) / spread_.stretch_bytes);
    }

    Reader& reader(std::size_t thread) {
        if (!readers_[thread]) readers_[thread] = std::make_unique<Reader>(local_day_, min_day_);
        return *readers_[thread];
    }

    std::size_t read_part(Part& part, Reader& reader, Reading& reading) {
        if (part.whole) return read_on(*part.pass, reader, reading);
        Pass& pass = *part.pass;
        const auto file = open_stretch(pass);
        if (!file) return 0;

        // Only for the places that its lines name; a Claude transcript has nothing else that goes from line to line.
        Source places;
        const auto end = read_holding(*file, part.stretch, places, reader, reading,
                                      [&](std::span<const HeldRecord> held) { count_into(pass, held); });
        if (!end) return 0;
        if (!part.stretch.within || *end != part.stretch.from) {
            const auto mark = window_mark(*file, *end, reader.lines.tail());
            if (!mark) return 0;
            part.end = *end;
            part.mark = *mark;
        }
        part.read = true;
        part.places = std::move(places.places);
        part.held = std::exchange(reader.held, spare_held_.take());
        return part.held.size();
    }

    std::unique_ptr<OpenFile> open_stretch(Pass& pass) {
        const std::lock_guard lock(opening_);
        if (!std::exchange(pass.opened, true)) {
            auto file = disk_.open(pass.found->path);
            if (file && (!pass.known || window_mark(*file, pass.known->read) == pass.known->mark)) {
                pass.file = std::move(file);
            }
        }
        return pass.file ? pass.file->reopen() : nullptr;
    }

    void count_part(Part& part) {
        if (part.whole) return count(*part.pass);
        Pass& pass = *part.pass;
        pass.broken |= !part.read;
        if (!pass.broken) {
            count_into(pass, part.held);
            for (const Place& place : part.places) {
                if (!has_place(*pass.source, place.session)) pass.source->places.push_back(place);
            }
            if (part.end) {
                pass.end = *part.end;
                pass.mark = part.mark;
            }
        }
        spare_held_.give(std::exchange(part.held, {}));
        part.places = {};
        if (!part.last) return;
        pass.file.reset();
        if (pass.broken) pass.source.reset();
        count(pass);
    }

    /// The records of a stretch, into the copy of its file's source.
    void count_into(Pass& pass, std::span<const HeldRecord> held) {
        if (pass.broken) return;
        if (!pass.source) {
            pass.source = std::make_unique<Source>(pass.known ? *pass.known : Source{.codex = pass.found->codex});
            pass.end = pass.source->read;
        }
        count_held(*pass.source, held);
        pass.counted_early = true;
    }

    /// Reads the lines of a stretch into `source` and holds their records in the thread's `held`. A long file holds no
    /// more than some records at a time once the files before it are counted: `count_early` then counts those it holds.
    Result<std::uint64_t> read_holding(OpenFile& file, const LineReader::Stretch& stretch, Source& source,
                                       Reader& reader, Reading& reading,
                                       const std::function<void(std::span<const HeldRecord>)>& count_early) {
        const auto read_line = source.codex ? read_codex_line : read_claude_line;
        std::vector<HeldRecord>& held = reader.held;
        held.clear();
        const std::size_t settle_every = std::clamp<std::size_t>(spread_.most_held / 4, 1, kSettleEvery);
        std::size_t told = 0;
        const std::function<void()> count_held_early = [&] {
            count_early(held);
            held.clear();
        };
        return reader.lines.read_lines(file, stretch, source.codex ? kCodexSieve : kClaudeSieve,
                                       [&](std::string_view line) {
                                           read_line(source, line, reader.context);
                                           if (held.size() >= told + settle_every) {
                                               told = reading.settle(held.size(), count_held_early) ? 0 : held.size();
                                           }
                                       });
    }

    /// Counts into a copy, so that a pass that fails midway leaves nothing behind to be counted twice. Returns how many
    /// records it holds for `count`.
    std::size_t read_on(Pass& pass, Reader& reader, Reading& reading) {
        const auto file = disk_.open(pass.found->path);
        if (!file) return 0;
        // It may have been locked when it was checked, or rewritten since. The next scan then starts it over.
        if (pass.known && window_mark(*file, pass.known->read) != pass.known->mark) return 0;

        Source source = pass.known ? *pass.known : Source{.codex = pass.found->codex};
        const auto end =
            read_holding(*file, {.from = source.read}, source, reader, reading, [&](std::span<const HeldRecord> held) {
                count_held(source, held);
                pass.counted_early = true;
            });
        const auto mark = end ? window_mark(*file, *end, reader.lines.tail()) : std::nullopt;
        if (!mark) return 0;

        pass.end = *end;
        pass.mark = *mark;
        pass.source = std::make_unique<Source>(std::move(source));
        pass.held = std::exchange(reader.held, spare_held_.take());
        return pass.held.size();
    }

    /// In reading order, after every file before this one.
    void count(Pass& pass) {
        if (!pass.source) {
            // Its ids are no one's now.
            if (pass.counted_early) gather_ids();
            return;
        }
        Source& source = *pass.source;
        count_held(source, pass.held);
        spare_held_.give(std::exchange(pass.held, {}));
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
        pass.source.reset();
    }

    void count_held(Source& source, std::span<const HeldRecord> held) {
        for (const HeldRecord& record : held) {
            count_usage(seen_ids_, source, record);
        }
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
