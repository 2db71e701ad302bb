/*
 * Checks that scanning transcripts into a spend report gives the same result however the reading
 * is spread over threads, cut into stretches, hit by errors or resumed from saved text. A disk
 * held in memory can be told to fail opens, reads or reopens. The fixture parses the saved text,
 * updates the cache from that disk, waits for the threads, writes the text back if it changed and
 * builds the report. A test is thus a series of changes to the disk with scans between them, and
 * the last one compares random histories with a scan from nothing.
 */
#include "app/spend/scan.hpp"

#include <condition_variable>
#include <mutex>
#include <new>
#include <random>
#include <thread>

#include "app/spend/line_reader.hpp"
#include "app/spend/report.hpp"
#include "base/text.hpp"
#include "tests/spend/transcripts.hpp"

namespace quillet::spend {
namespace {

/// Two flat folders, "claude" and "codex".
class MemoryDisk final : public FileSource {
public:
    struct Stored {
        std::string bytes;
        std::uint64_t modified = 0;
        int failing_opens = 0;                ///< So many of the next.
        std::uint64_t bad_from = UINT64_MAX;  ///< A read that reaches here or later fails.
        bool reopens = true;                  ///< Its handles can be had once more.
    };

    // Open handles and the result of write() refer into this map, so it must be one whose elements
    // stay in place when others are added. A file must not be erased while a handle to it is in
    // use.
    std::map<std::string, Stored> files;
    int opens = 0;
    std::function<void()> listing;  ///< Before each folder is listed.

    /// For changing it.
    std::string& write(const std::string& path) {
        // Every write gets a later time than all before it, so the order of writes is the order of
        // age. Changing a file through the map instead leaves its time as it was, which some tests
        // rely on.
        files[path].modified = ++clock_;
        return files[path].bytes;
    }

    void rename(const std::string& from, const std::string& to) {
        // The copy keeps its modified time, so a renamed file looks no newer than it was.
        files[to] = files.at(from);
        files.erase(from);
    }

    std::vector<Entry> list(const Path& folder) override {
        if (listing) listing();
        std::vector<Entry> entries;
        for (const auto& [path, file] : files) {
            if (const auto name = strip_prefix(path, folder.text() + '\\')) entries.push_back({std::string(*name)});
        }
        return entries;
    }

    std::optional<State> state(const Path& path) override {
        const Stored& file = files.at(path.text());
        return State{file.bytes.size(), file.modified};
    }

    std::unique_ptr<OpenFile> open(const Path& path) override {
        // Helpers open files at the same time, and both the count of opens and the countdown of
        // failures are changed here. Handles got by reopen() pass this by: they are neither
        // counted nor made to fail.
        const std::lock_guard lock(opening_);
        ++opens;
        Stored& file = files.at(path.text());
        // With 2 set, the first two opens give null and the third succeeds. The countdown is used
        // up by scanning, so whoever wants the same failures twice must set it again.
        return file.failing_opens-- > 0 ? nullptr : std::make_unique<Opened>(file);
    }

private:
    struct Opened final : OpenFile {
        explicit Opened(const Stored& stored) : file(stored) {}

        Result<std::size_t> read_at(std::uint64_t offset, std::span<char> buffer) override {
            // The end of the read is capped at the file's size first, so the default limit can
            // never be passed. With a limit of 1, a read of just the first byte succeeds and any
            // that ends further on fails.
            if (std::min<std::uint64_t>(offset + buffer.size(), file.bytes.size()) > file.bad_from) {
                return fail("bad sector");
            }
            // Zero tells the end of the file. The check also keeps copy() from throwing on an
            // offset past the end.
            return offset < file.bytes.size() ? file.bytes.copy(buffer.data(), buffer.size(), offset) : 0;
        }

        std::unique_ptr<OpenFile> reopen() override { return file.reopens ? std::make_unique<Opened>(file) : nullptr; }

        const Stored& file;
    };

    std::uint64_t clock_ = kNow - kMsPerDay;
    std::mutex opening_;
};

// The names sort a before b, so a test that writes b first sets age against the order of listing.
const std::string kA = R"(claude\a.jsonl)";
const std::string kB = R"(claude\b.jsonl)";
const std::string kRollout = R"(codex\c.jsonl)";
const std::string kTurn = codex("turn_context", R"("model":"gpt-5")");

/// A line that tells no usage.
std::string tool_output(std::size_t bytes) {
    return R"({"type":"user","message":{"content":[{"type":"tool_result","content":")" + std::string(bytes, 'x') +
           "\"}]}}\n";
}

/// How the reading is spread.
struct Spreading {
    std::string_view name;
    // Threads besides the calling one, so 3 make four threads and 0 leaves all reading to the
    // caller.
    std::size_t helpers = 0;
    std::size_t most_held = Spread{}.most_held;
    bool late = false;  ///< The helpers start only once the scan is over.
    std::uint64_t stretch_bytes = Spread{}.stretch_bytes;
};

// Each test gets a fresh disk and empty saved text, and runs once for each way of spreading listed
// below.
class Scan : public testing::TestWithParam<Spreading> {
protected:
    /// As the program does it: nothing but the saved text outlives a scan.
    SpendReport scan(std::string& cache_text, std::int64_t now = kNow) { return scan(cache_text, now, GetParam()); }

    // The text is both input and output: it is where the scan starts from and, if anything
    // changed, where the result is left for the next one.
    SpendReport scan(std::string& cache_text, std::int64_t now, const Spreading& spreading) {
        const Root roots[] = {{Path("claude")}, {Path("codex"), true}};
        std::vector<std::jthread> threads;
        std::vector<Job> late;
        const Spread spread{
            .helpers = {spreading.helpers,
                        [&](Job job) {
                            if (spreading.late) {
                                // Kept until the update has returned, as when a pool is too busy
                                // to start them. The caller must then manage alone.
                                late.push_back(std::move(job));
                            } else {
                                threads.emplace_back(std::move(job));
                            }
                        }},
            .most_held = spreading.most_held,
            .stretch_bytes = spreading.stretch_bytes,
        };
        Cache cache = read_cache(cache_text);
        outcome = update_cache(cache, disk, roots, now, utc_day, spread);
        // Joins the threads before the cache is written out. The cache is declared after them and
        // would otherwise be destroyed while a job might still be running.
        threads.clear();
        // These find the update already over. They run before the text is written, so a change
        // they made to the cache would show in it.
        for (Job& job : late) {
            job();
        }
        if (outcome.dirty) cache_text = write_cache(cache);
        return build_report(cache, utc_day(now));
    }

    /// Also shows that it leaves the cache as one thread would have, to the byte.
    SpendReport scan_as_alone(std::string& cache_text, std::int64_t now) {
        // Without helpers that read there is only one thread, and nothing to compare.
        if (GetParam().helpers == 0 || GetParam().late) return scan(cache_text, now);
        // The scan by one thread uses up failing opens, so they are noted and put back for the
        // second scan to meet the same failures. The limits for bad reads are not used up and need
        // no such care.
        std::map<std::string, int> failing_opens;
        for (const auto& [path, file] : disk.files) {
            failing_opens[path] = file.failing_opens;
        }
        std::string alone = cache_text;
        scan(alone, now, {});
        for (auto& [path, file] : disk.files) {
            file.failing_opens = failing_opens[path];
        }
        // Comes second so that the outcome left for the test is that of the spread scan.
        const SpendReport report = scan(cache_text, now);
        EXPECT_EQ(cache_text, alone);
        return report;
    }

    // Not a mere getter: each call is a whole scan that moves the saved text on and replaces the
    // outcome. Two calls in a row therefore test what the second makes of the first one's cache.
    std::uint64_t tokens() { return scan(saved).month.tokens; }

    MemoryDisk disk;
    std::string saved;
    ScanOutcome outcome;
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. A bound of 1 on what is held makes the threads wait for each other as much as they
// can.
INSTANTIATE_TEST_SUITE_P(Spread, Scan,
                         testing::Values(Spreading{"OneThread"}, Spreading{"FourThreads", 3},
                                         Spreading{"FourThreadsHoldingLittle", 3, 1},
                                         Spreading{"HelpersTooLate", 3, Spread{}.most_held, true},
                                         Spreading{"FourThreadsInStretches", 3, Spread{}.most_held, false, 100'000},
                                         Spreading{"FourThreadsInStretchesHoldingLittle", 3, 1, false, 30'000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(Scan, ReadsOnlyWhatIsNewAndWhole) {
    const std::string second = claude({.id = "m2"});
    // The second reply lacks only its newline, so it must not count yet, however complete it
    // looks.
    disk.write(kA) = claude({}) + second.substr(0, second.size() - 1);
    disk.write(R"(claude\notes.txt)") = claude({.id = "m3"});
    EXPECT_EQ(tokens(), 1000U);

    disk.opens = 0;
    EXPECT_EQ(tokens(), 1000U);
    EXPECT_EQ(disk.opens, 0);
    EXPECT_FALSE(outcome.dirty);

    disk.write(kA) += '\n';
    EXPECT_EQ(tokens(), 2000U);
    // Reading goes on from the start of the unfinished line, neither from the file's start nor
    // from where the bytes had ended.
    EXPECT_EQ(outcome.bytes_read, second.size());
}

TEST_P(Scan, PassesOverALineThatIsTooLong) {
    const auto of_size = [](std::string id, std::size_t size) {
        const std::string line = claude({.id = id});
        // Pads in front, so the reply stays valid. The size includes the newline and must be no
        // less than that of the bare line, or the subtraction wraps around.
        return std::string(size - line.size(), ' ') + line;
    };
    constexpr std::size_t kMax = LineReader::kMaxLineBytes;
    // The first part written is already over the limit and is all padding. The last 100,000 bytes,
    // which come later, hold the whole reply and would count if they were taken for a line of
    // their own; the total of 3000 below shows that they are not.
    const std::string endless = of_size("m4", kMax + 600'000);
    disk.write(kA) = claude({}) + of_size("m2", kMax) + of_size("m3", kMax + 1) + endless.substr(0, kMax + 500'000);
    EXPECT_EQ(tokens(), 2000U);
    disk.write(kA) += endless.substr(kMax + 500'000) + claude({.id = "m5"});
    EXPECT_EQ(tokens(), 3000U);
}

TEST_P(Scan, KeepsNoLongLineThatItNeedNotParse) {
    // On every thread: tools' outputs, and now and then a long reply.
    const std::string output = tool_output(3'000'000);
    const std::string reply = claude({.content = fmt::format(R"("{}")", std::string(1'500'000, 'x'))});
    constexpr int kFiles = 12;
    for (int file = 0; file < kFiles; ++file) {
        disk.write(fmt::format(R"(claude\{}.jsonl)", file)) = claude({.id = fmt::format("a{}", file)}) + output +
                                                              (file % 4 == 0 ? reply : output) +
                                                              claude({.id = fmt::format("b{}", file)});
    }
    disk.write(kRollout) =
        kTurn +
        codex("response_item", R"("type":"function_call_output","output":")" + std::string(3'000'000, 'x') + '"') +
        codex_total(100, 0);
    // Two replies of their own in each of 12 files make 24. The long reply stands in files 0, 4
    // and 8 under one id and counts once, which gives 25,000, and the rollout adds 100.
    EXPECT_EQ(tokens(), 1000U * (2 * kFiles + 1) + 100);
    const std::size_t threads = GetParam().late ? 1 : GetParam().helpers + 1;
    // Allows each thread one long reply beyond what a reader may keep. The outputs of 3,000,000
    // bytes have no share in the bound.
    EXPECT_LE(outcome.line_bytes, threads * (LineReader::kMostKeptBytes + 300'000 + reply.size()));
}

TEST_P(Scan, AMessageInTwoFilesCountsForTheOlderAndPassesToTheOther) {
    disk.write(kB) = claude({.session = "first", .cwd = "first"});
    disk.write(kA) = claude({.session = "resumed", .cwd = "resumed"});
    EXPECT_EQ(tokens(), 1000U);
    EXPECT_EQ(scan(saved).sessions.at(0).project, "first");

    disk.files.erase(kB);
    // More failures than the scan has attempts. With the older file gone, the message must come
    // from this one, which had not counted it and cannot be read just now, so the total is 0 until
    // it opens again.
    disk.files[kA].failing_opens = 9;
    EXPECT_EQ(tokens(), 0U);
    disk.files[kA].failing_opens = 0;
    EXPECT_EQ(scan(saved).sessions.at(0).project, "resumed");
}

TEST_P(Scan, AMessageInManyFilesCountsForTheFirstInReadingOrder) {
    // The first is read longest.
    const std::string output = std::string(2'000'000, 'x') + '\n';
    constexpr int kFiles = 16;
    for (int file = 0; file < kFiles; ++file) {
        const std::string name = fmt::format("p{}", file);
        // The oldest file starts with a line of 2,000,000 bytes, so other threads are likely to
        // reach the same message first. It must still count for p0, and the 15 others are marked
        // as sharing.
        disk.write(fmt::format(R"(claude\{}.jsonl)", name)) =
            (file == 0 ? output : "") + claude({.session = name, .cwd = name});
    }
    const SpendReport report = scan(saved);
    EXPECT_EQ(report.month.tokens, 1000U);
    EXPECT_EQ(report.sessions.at(0).project, "p0");
    const Cache cache = read_cache(saved);
    EXPECT_EQ(std::ranges::count_if(cache, [](const auto& entry) { return entry.second.shared; }), kFiles - 1);
}

TEST_P(Scan, ACompressedFileKeepsItsSpendUntilItIsOld) {
    disk.write(kA) = claude({});
    disk.write(kB) = claude({}) + claude({.id = "m2"});
    EXPECT_EQ(tokens(), 2000U);
    disk.rename(kB, kB + ".zst");
    EXPECT_EQ(tokens(), 2000U);
    disk.files.erase(kA);
    // The message in both files had counted for the older one and goes with it. The compressed
    // file still has its own m2 but is not read again to take over the other.
    EXPECT_EQ(tokens(), 1000U);

    scan(saved, kNow + 32 * kMsPerDay);
    EXPECT_TRUE(read_cache(saved).empty());
}

TEST_P(Scan, AReadErrorInMidFileCountsNothingTwiceAndLosesNothing) {
    const std::string filler = std::string(300'000, 'x') + '\n';
    disk.write(kRollout) = kTurn + codex_total(100, 0) + codex_total(300, 0) + filler;
    disk.write(kA) = claude({}) + filler;
    disk.write(kB) = claude({});
    // No read that ends past the first byte succeeds, so neither file yields a line, and the
    // shared message counts for the other transcript.
    disk.files[kRollout].bad_from = disk.files[kA].bad_from = 1;
    EXPECT_EQ(tokens(), 1000U);
    // Sizes and times stay as they were, so the scan must have kept in mind that these files are
    // unfinished. The total is 1000 for the message in two files and 300 for the rollout, whose
    // totals are running ones: 100 and 300 do not make 400.
    disk.files[kRollout].bad_from = disk.files[kA].bad_from = UINT64_MAX;
    EXPECT_EQ(tokens(), 1300U);
}

TEST_P(Scan, AFileRewrittenWhileLockedIsNotReadOnFromTheOldOffset) {
    disk.write(kA) = claude({});
    EXPECT_EQ(tokens(), 1000U);
    disk.write(kA) = claude({.id = "m2", .usage = R"("output_tokens":2000)"}) + claude({.id = "m3"});
    // While the file cannot be opened, its old count stands. Once it can, 2000 and 1000 replace
    // the old 1000 instead of adding to it.
    disk.files[kA].failing_opens = 1;
    EXPECT_EQ(tokens(), 1000U);
    EXPECT_EQ(tokens(), 3000U);
}

TEST_P(Scan, ALongTranscriptThatCannotBeReopenedIsCountedWholeAsIfItCould) {
    Spreading spreading = GetParam();
    spreading.stretch_bytes = 30'000;  // Some stretches for each of the two appends below.
    const auto replies = [](int from, int to) {
        std::string lines;
        for (int reply = from; reply < to; ++reply) {
            // Sessions change at replies 150 and 300, while the append comes at 200, so one
            // session runs across both scans.
            const std::string session = fmt::format("s{}", reply / 150);
            lines += claude({.id = fmt::format("m{}", reply), .session = session, .cwd = session}) + tool_output(200);
        }
        return lines;
    };
    const std::string half_written = replies(200, 201);
    disk.write(kB) = claude({.id = "b"});
    disk.write(kA) = replies(0, 200) + half_written.substr(0, 100);
    std::string refused;
    std::string reopened;
    // 200 replies and then 400, each time with the one in the other file. Both caches are carried
    // from round to round and must agree to the byte.
    for (const std::uint64_t tokens : {201'000, 401'000}) {
        for (const bool reopens : {false, true}) {
            disk.files[kA].reopens = reopens;
            EXPECT_EQ(scan(reopens ? reopened : refused, kNow, spreading).month.tokens, tokens) << reopens;
        }
        EXPECT_EQ(refused, reopened);
        disk.write(kA) += half_written.substr(100) + replies(201, 400);
    }
}

/// As when memory runs out while the folders are listed, with the cache being read meanwhile.
TEST(ScanMeanwhile, NothingWritesIntoTheCacheOnceAWalkHasThrown) {
    MemoryDisk disk;
    disk.write(kA) = claude({});
    const Root roots[] = {{Path("claude")}};
    std::mutex mutex;
    std::condition_variable changed;
    bool loading = false;
    bool thrown = false;
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "the helper comes afterwards" : "the helper is still at it");
        loading = thrown = false;
        auto cache = std::make_unique<Cache>();
        // A plain pointer, copied into the loader, still points at the old place after the cache
        // is gone. A loader run too late would thus write into freed memory.
        Cache* const into = cache.get();
        const auto load = [&, into] {
            std::unique_lock lock(mutex);
            loading = true;
            changed.notify_all();
            changed.wait(lock, [&] { return thrown; });
            (*into)[1] = Source{};
        };
        disk.listing = [&] {
            std::unique_lock lock(mutex);
            // Waits until the helper is inside the loader, so the throw surely comes in the middle
            // of its work. In the late case no helper is running, and waiting would never end.
            if (!late) changed.wait(lock, [&] { return loading; });
            thrown = true;
            changed.notify_all();
            throw std::bad_alloc();
        };
        std::vector<Job> jobs;
        std::jthread helper;
        const Spread spread{.helpers = {1, [&](Job job) {
                                            if (late) {
                                                jobs.push_back(std::move(job));
                                            } else {
                                                helper = std::jthread(std::move(job));
                                            }
                                        }}};
        EXPECT_THROW((void)update_cache(*cache, disk, roots, kNow, utc_day, spread, load), std::bad_alloc);
        // A loader already at work must finish before the exception leaves the update, so its one
        // entry is there. One that had not begun must not run at all, neither now nor when its job
        // is called after the reset.
        EXPECT_EQ(cache->size(), late ? 0U : 1U);
        cache.reset();
        for (Job& job : jobs) {
            job();
        }
    }
}

TEST(Days, AreRememberedExactlyAroundMidnightsAndClockChanges) {
    constexpr std::int64_t kMinute = 60'000;
    constexpr std::int64_t kHour = 60 * kMinute;
    const std::int64_t midnight = kToday * kMsPerDay;
    // Minutes east of UTC before and from a moment.
    const auto zone = [](std::int64_t before, std::int64_t change, std::int64_t after) {
        // Offsets are in minutes: 345 puts local midnight at 18:15 UTC, inside an hour. With -180
        // turning to -240 at 03:00 UTC, the clock falls from midnight back to 23:00, so the new
        // day begins only at 04:00.
        return [=](std::uint64_t at) {
            const auto t = static_cast<std::int64_t>(at);
            return utc_day(t + (t < change ? before : after) * kMinute);
        };
    };
    const std::map<std::string, LocalDay> zones{
        {"within an hour of a midnight", zone(345, 0, 345)},
        {"back an hour at midnight", zone(-180, midnight + 3 * kHour, -240)},
        {"on an hour at midnight", zone(-240, midnight + 4 * kHour, -180)},
        {"on an hour, half an hour off", zone(-210, midnight + 5 * kHour + 30 * kMinute, -150)},
    };
    for (const auto& [what, local_day] : zones) {
        const LocalDay remembered = remember_by_hour(local_day);
        // Walks three days by the minute, asking for the last millisecond before each minute and
        // for its first. Offsets and changes are whole minutes, so every turn of a day is met from
        // both sides.
        for (std::int64_t at = midnight - kMsPerDay; at < midnight + 2 * kMsPerDay; at += kMinute) {
            const auto ms = static_cast<std::uint64_t>(at);
            ASSERT_EQ(remembered(ms - 1), local_day(ms - 1)) << what << " " << at;
            ASSERT_EQ(remembered(ms), local_day(ms)) << what << " " << at;
        }
    }
}

/// Agents at work, and a user who tidies up after them.
class Mischief {
public:
    Mischief(MemoryDisk& disk, unsigned seed) : disk_(disk), random_(seed) {}

    // One act in ten deletes a file, one cuts it short, and the others append. Text made but not
    // yet written waits under the file's path, so a line may arrive in pieces over several acts.
    void act() {
        const bool is_codex = below(3) == 0;
        const std::string path = fmt::format(R"({}\{}.jsonl)", is_codex ? "codex" : "claude", below(4));
        std::string& unwritten = unwritten_[path];
        const std::size_t action = below(10);
        if (action == 0) {
            disk_.files.erase(path);
        } else if (action == 1) {
            std::string& bytes = disk_.write(path);
            bytes.resize(below(bytes.size() + 1));
            // What was cut off is not written again: its rest would join a line's head into a copy of a known reply
            // with other members, which rightly counts for whichever file is read first.
            unwritten.clear();
        } else {
            for (std::size_t count = below(4); count > 0; --count) {
                unwritten += is_codex ? codex_line() : claude_lines();
            }
            // One time in three it stops at any byte, even in mid-line or before the first.
            // Writing nothing still gives the file a newer time.
            const std::size_t size = below(3) == 0 ? below(unwritten.size() + 1) : unwritten.size();
            disk_.write(path) += unwritten.substr(0, size);
            unwritten.erase(0, size);
        }
    }

    // From 0 up to but not including the limit, which must not be 0; callers that pass a size add
    // 1.
    std::size_t below(std::size_t limit) { return random_() % limit; }

private:
    // Reaches back 35 days, further than any month is long. The serial number taken off makes each
    // time different, and its increase is also what gives later lines fresh ids.
    std::int64_t some_time() { return kNow - static_cast<std::int64_t>(below(35 * 24)) * 3'600'000 - ++serial_; }

    std::string claude_lines() {
        if (!copied_.empty() && below(4) == 0) return copied_[below(copied_.size())];
        const std::size_t session = below(5);
        ClaudeReply reply{
            .id = fmt::format("m{}", serial_),
            .usage = fmt::format(R"("input_tokens":{},"output_tokens":10)", below(200'000)),
            .model = below(2) ? "claude-haiku-5-5" : "claude-opus-5",
            .session = fmt::format("s{}", session),
            .cwd = fmt::format("project{}", session),
            .at = some_time(),
        };
        const std::string first = claude(reply);
        // Only the reply is kept for repeating, not the junk line after it.
        if (below(2) == 0) return copied_.emplace_back(first) + fmt::format("junk {}\n", serial_);
        // Turns the 10 output tokens into 100, so the same message comes twice with a grown count.
        reply.usage += "0";
        return first + claude(reply);
    }

    std::string codex_line() {
        const std::int64_t at = some_time();
        const std::size_t kind = below(20);
        if (kind < 2) return codex("session_meta", fmt::format(R"("id":"t{0}","cwd":"t{0}")", serial_), at);
        if (kind < 6) return codex("turn_context", below(2) ? R"("model":"gpt-5")" : R"("model":"gpt-5.5")", at);
        // The serial number only rises, so the running totals written to a file do too.
        if (kind < 19) return codex_total(serial_ * 100, serial_, at);
        return codex("token_usage_record",
                     fmt::format(R"("response_id":"{0}","usage":{{"output_tokens":{0}}})", serial_), at);
    }

    MemoryDisk& disk_;
    std::mt19937 random_;
    std::int64_t serial_ = 0;
    std::vector<std::string> copied_;  ///< What resumed sessions repeat.
    std::map<std::string, std::string> unwritten_;
};

/// Dollars are added in another order, so they may differ in their last bits.
void expect_same(const SpendReport& report, const SpendReport& expected) {
    // Flattening gives one entry for each single value, in the same key order on both sides, so
    // the two can be walked together.
    const Json got = Json(report).flatten();
    const Json wanted = Json(expected).flatten();
    ASSERT_EQ(got.size(), wanted.size());
    for (auto a = got.begin(), b = wanted.begin(); a != got.end(); ++a, ++b) {
        if (a->is_number_float()) {
            ASSERT_NEAR(a->get<double>(), b->get<double>(), 1e-9) << a.key();
        } else {
            ASSERT_EQ(*a, *b) << a.key();
        }
    }
}

TEST_P(Scan, AfterAnyHistoryTheReportIsThatOfAScanFromNothing) {
    if (GetParam().late) GTEST_SKIP() << "its helpers never read";
    for (unsigned seed = 1; seed <= 8; ++seed) {
        disk.files.clear();
        saved.clear();
        Mischief mischief(disk, seed);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(fmt::format("seed {}, round {}", seed, round));
            for (std::size_t count = 1 + mischief.below(6); count > 0; --count) {
                mischief.act();
            }
            // Half a cache text must cost no more than reading again; the report has to come out
            // the same.
            if (mischief.below(20) == 0) saved.resize(saved.size() / 2);
            const std::int64_t now = kNow + round * 3'600'000;
            if (mischief.below(2) == 0) {
                // A long tool output, so that a pass may fail after it has handed on some lines.
                const std::string output = std::string(300'000, 'x') + '\n';
                for (auto& [path, file] : disk.files) {
                    if (mischief.below(3) == 0) {
                        disk.write(path) += output;
                        // The limit falls in the later half of the output just added, so the lines
                        // before it may be read and handed on before the pass fails. A draw of 0
                        // puts it at the file's end, where nothing fails.
                        file.bad_from = file.bytes.size() - mischief.below(output.size() / 2);
                    }
                    if (mischief.below(4) == 0) file.failing_opens = static_cast<int>(mischief.below(3));
                }
                // The report is not looked at here. What matters is that the failures leave
                // nothing wrong in the saved text, from which the next scan starts.
                scan_as_alone(saved, now);
                for (auto& [path, file] : disk.files) {
                    file.bad_from = UINT64_MAX;
                    file.failing_opens = 0;
                }
            }
            std::string nothing;
            // A failed assertion leaves only the function it is in, so this wrapper is needed to
            // end the test as well.
            ASSERT_NO_FATAL_FAILURE(expect_same(scan_as_alone(saved, now), scan(nothing, now)));
        }
        // Guards against histories that leave nothing to count, where equal reports would prove
        // little.
        EXPECT_GT(tokens(), 0U);
    }
}

}  // namespace
}  // namespace quillet::spend
