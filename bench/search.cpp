// How long a keystroke takes over a full index, beside a plain substring scan of the same names.
#include <windows.h>

#include <psapi.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/launcher/search/changes.hpp"
#include "app/launcher/search/drive_index.hpp"
#include "app/launcher/search/ranking.hpp"
#include "base/text.hpp"
#include "bench/lib/report.hpp"
#include "tests/support/recording.hpp"

namespace {

// Helper threads allocate at the same moment as the main thread, so the count is atomic. It covers
// the whole process and is never reset; a reader takes the difference of two readings.
std::atomic<std::size_t> allocations = 0;

}  // namespace

// Replaces the global allocator of the whole program, so that count_allocations can see what a
// query allocates. A size of 0 is raised to 1, because malloc(0) may return null, which would be
// taken here for a lack of memory.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}
// The memory came from malloc above, so both forms of delete must hand it back with free.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace quillet::bench {
namespace {

using namespace launcher;

constexpr int kRuns = 11;
constexpr double kWordGoalMs = 25;
constexpr double kWorstGoalMs = 100;
// The limit behind the report's "about 40 bytes": 43.9 passes, 44 does not.
constexpr double kGoalBytesPerName = 44;
// A fixed "now" in Unix seconds, shared by the made-up file times and the queries, so that the
// ages of files do not change from one run to the next.
constexpr std::uint32_t kNowSeconds = 1'767'225'600;
constexpr int kCreatedFiles = 50'000;

constexpr const char* kWords[]{
    "report", "Invoice", "main",  "index",  "photo",  "IMG",    "backup", "test",   "config", "Notes",  "draft",
    "final",  "project", "data",  "build",  "README", "screen", "module", "client", "server", "budget", "scan",
    "track",  "utils",   "theme", "layout", "export", "video",  "thesis", "travel", "Window", "page",
};
constexpr const char* kForeignWords[]{"Résumé", "İstanbul", "отчёт", "写真", "Größe", "şarkı"};
constexpr const char* kSeparators[]{"-", "_", " ", ""};
constexpr const char* kExtensions[]{".txt", ".pdf", ".jpg", ".png", ".cpp", ".ts", ".json", ".docx", ".md", ".mp3"};

/// A drive without end: in every folder twenty entries, two of them folders, and one name that is not ASCII.
class EndlessTree final : public FileTree {
public:
    // The path is ignored and the listing is drawn from `random_`, so the same folder listed twice
    // gives different names. With the fixed seed, the same sequence of calls gives the same drive.
    std::vector<DiskEntry> list(std::string_view) override {
        std::vector<DiskEntry> entries;
        for (int i = 0; i < 20; ++i) {
            const bool is_folder = i < 2;
            // Entry 10 alone starts with a foreign word. A name is word, separator, word,
            // separator, number and, for a file, an extension, such as "report-index_123.pdf".
            std::string name = i == 10 ? pick(kForeignWords) : pick(kWords);
            name.append(pick(kSeparators)).append(pick(kWords)).append(pick(kSeparators));
            name.append(std::to_string(random_() % 50'000)).append(is_folder ? "" : pick(kExtensions));
            entries.push_back({.name = std::move(name), .is_folder = is_folder, .changed_ticks = some_time()});
        }
        return entries;
    }
    // Any path exists here, named by the whole path that was asked for, with a newly drawn time.
    std::optional<DiskEntry> describe(std::string_view path) override {
        return DiskEntry{.name = std::string(path), .changed_ticks = some_time()};
    }
    std::string long_path(std::string_view path) override { return std::string(path); }

private:
    template <std::size_t kCount>
    const char* pick(const char* const (&choices)[kCount]) {
        return choices[random_() % kCount];
    }
    // Windows file time: ticks of 100 ns since 1601, which lies 11,644,473,600 seconds before the
    // Unix epoch. The age is below 100,000,000 seconds, a little over three years. That first
    // constant needs 64 bits, which keeps the sum from wrapping in 32.
    std::uint64_t some_time() { return (11'644'473'600 + kNowSeconds - random_() % 100'000'000) * 10'000'000ull; }

    std::mt19937 random_{1};
};

// Counts the pages now resident in memory, for the whole process. If the call fails, the zeroed
// counters give 0.
std::size_t bytes_in_use() {
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

// Runs one query inside the table's read call and drops the result. The text is parsed anew on
// each call, so parsing is part of the measured time.
void ask(const SharedTable& shared, const char* text, const Helpers& helpers) {
    shared.read([&](const IndexTable& table) {
        return find_entries(table, Path("C:\\"), SearchQuery(text, "all"), kNowSeconds, helpers);
    });
}

void fill(SharedTable& table, FileTree& tree) {
    const std::size_t before = bytes_in_use();
    // The tree never runs out of folders, so this limit is what ends the walk.
    walk_root(table, tree, kRootNode, [](std::size_t nodes) { return nodes < kIndexBudget; });
    // Comes before the second memory reading, so that spare capacity left from growing is not
    // charged to the names.
    table.shrink_table();
    const double count = table.own().size();
    const double each = (bytes_in_use() - before) / count;
    double name_bytes = 0;
    for (const IndexNode& node : table.own().nodes())
        name_bytes += node.name_len;
    report({"Memory for each of 2,000,000 names", fmt::format("{:.1f} bytes", each),
            fmt::format("{:.1f} bytes of name", name_bytes / count), "about 40 bytes", each < kGoalBytesPerName});
}

void measure_query(const SharedTable& table, const char* text, double goal_ms, const Helpers& helpers) {
    const double ms = median_ms(kRuns, [&] { ask(table, text, helpers); });
    // Empty helpers leave the query to the calling thread. This time is shown for comparison; the
    // goal is held against `ms`.
    const double alone_ms = median_ms(kRuns, [&] { ask(table, text, {}); });
    std::size_t hits = 0;
    const double scan_ms = median_ms(3, [&] {
        // The scan runs three times, so without this reset the report would show three times the
        // hits.
        hits = 0;
        for (NodeIndex index = 0; index < table.own().size(); ++index)
            hits += contains_ignore_case(table.own().node_name(index), text);
    });
    report({fmt::format("Query \"{}\"", text), fmt::format("{} ({} on one thread)", format_ms(ms), format_ms(alone_ms)),
            fmt::format("{} to scan for {} hits", format_ms(scan_ms), hits), "under " + format_ms(goal_ms),
            ms < goal_ms});
}

// The difference includes whatever other threads allocate meanwhile. One allocation for each name
// would come to about two million, so the limit of 1000 leaves room for setup but not for that.
void count_allocations(const SharedTable& table, const Helpers& helpers) {
    const std::size_t before = allocations;
    ask(table, "--", helpers);
    const std::size_t made = allocations - before;
    report(
        {"Allocations of a query that reads every name", std::to_string(made), "", "none for each name", made < 1000});
}

// The time at rest must be taken before the writer starts. The writer uses `over` by reference,
// and is declared after it so that its destructor joins the thread while `over` still exists.
void measure_burst(SharedTable& table, FileTree& tree, const Helpers& helpers) {
    const double rest_ms = median_ms(kRuns, [&] { ask(table, "report", helpers); });
    std::atomic<bool> over = false;
    const std::jthread writer([&] {
        for (int i = 0; i < kCreatedFiles; ++i) {
            const ChangeRecord record{ChangeRecord::Action::added, fmt::format("frame-{:05}.png", i)};
            apply_change(table, tree, record, kNowSeconds, [](std::size_t) { return true; });
        }
        over = true;
    });
    std::vector<double> times_ms;
    // Runs at least once, even if the writer has already finished, so the median below has a
    // sample to pick.
    do {
        times_ms.push_back(median_ms(1, [&] { ask(table, "report", helpers); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } while (!over);
    std::ranges::sort(times_ms);
    // For an even number of samples this is the upper of the two in the middle: index 2 of 4.
    const double ms = times_ms[times_ms.size() / 2];
    report({"Query while 50,000 files appear in one folder",
            fmt::format("{} (slowest of {}: {})", format_ms(ms), times_ms.size(), format_ms(times_ms.back())),
            format_ms(rest_ms) + " at rest", "under " + format_ms(kWordGoalMs), ms < kWordGoalMs});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    using namespace quillet::bench;
    EndlessTree tree;
    SharedTable table;
    // Comes before the runtime is made, so that its threads do not count towards the memory for
    // each name.
    fill(table, tree);
    quillet::test::RecordingLog log;
    quillet::TaskRuntime runtime(log);
    const quillet::Helpers helpers = pool_helpers(runtime);
    // "port" begins no word of the list but sits inside "report" and "export".
    for (const char* text : {"report", "budget pdf", "istanbul", "port"})
        measure_query(table, text, kWordGoalMs, helpers);
    // A separator is always followed by a word or a number, so no generated name contains "--":
    // that query looks for something that is not there.
    for (const char* text : {"e", "-", "--"})
        measure_query(table, text, kWorstGoalMs, helpers);
    count_allocations(table, helpers);
    // Stays last, because it adds 50,000 names to the table that the other measurements share.
    measure_burst(table, tree, helpers);
}
