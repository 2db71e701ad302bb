// A month of heavy use, in two shapes, scanned in this process: what the first scan costs beside a plain read of the
// same files, and what a later one costs. spend.ts measures the same in the running program.

#include "app/spend/spend.hpp"

#include <windows.h>

#include <psapi.h>

#include <cmath>
#include <random>

#include "app/platform/files.hpp"
#include "app/spend/disk.hpp"
#include "base/fatal.hpp"
#include "bench/lib/report.hpp"
#include "tests/spend/transcripts.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bench {
namespace {

constexpr int kFiles = 1000;
constexpr int kRepliesPerFile = 100;
// Both formats must add up to this. For Claude it is 4 + 900 + 60,000 + 96, from kUsage and the
// output tokens; for Codex it is 60,904 + 96. Change one of these and the check in measure fails.
constexpr std::uint64_t kTokensPerReply = 61'000;
constexpr int kRuns = 7;
constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr std::size_t kToolOutputBytes = 9800;
constexpr std::size_t kMostToolOutputBytes = 200'000;
/// As the agents name them: too long for a string to hold without the heap.
constexpr std::string_view kClaudeModel = "claude-sonnet-4-5-20250929";
constexpr std::string_view kCodexModel = "gpt-5.1-codex-max";

/// Source code as JSON text: dense with escapes, and with words that the scan looks for.
std::string code(std::size_t bytes) {
    // A raw string, so the backslashes reach the transcript as JSON escapes: `\n` here is two
    // characters, and the line of JSON does not break.
    constexpr std::string_view kLine = R"(  41→  const usage = { \"type\": \"total\", count: items.length + 1 };\n)";
    std::string text;
    // Adds whole lines, since a cut could split an escape or a character of several bytes. The
    // result may therefore be longer than `bytes`, by less than one line.
    while (text.size() < bytes) {
        text += kLine;
    }
    return text;
}

/// Prose of a reply as JSON text, with paths, quotes and letters of several languages.
std::string prose(std::size_t bytes) {
    // Some quotes are escaped twice: they stay escaped after one round of JSON decoding, so the
    // fake "type" in the prose must not be taken for a real field.
    constexpr std::string_view kSentence =
        R"(Ich habe \"C:\\Users\\Åsa\\källkod\\väg.rs\" geändert — «naïve» façade; şöyle: \"\\n\" → \\t, )"
        R"(Привет, мир: \"{\\\"type\\\": \\\"assistant\\\"}\". )";
    std::string text;
    while (text.size() < bytes) {
        text += kSentence;
    }
    return text;
}

// Left open after "output_tokens", where claude_reply adds the number. The nested "cache_creation"
// splits the same 900 tokens by lifetime; counting them again would give 61,900 for a reply.
constexpr std::string_view kUsage =
    R"("input_tokens":4,"cache_creation_input_tokens":900,"cache_read_input_tokens":60000,)"
    R"("cache_creation":{"ephemeral_5m_input_tokens":0,"ephemeral_1h_input_tokens":900},)"
    R"("output_tokens":)";

// The id follows from `file` and `reply` alone, so two calls with the same pair write the same
// message twice. StreamedMonth relies on that. The session has the same 36 digits as the
// transcript's file name.
std::string claude_reply(int file, int reply, std::int64_t at, std::string content, int output_tokens) {
    return spend::claude({
        .id = fmt::format("msg_{:012}{:012}", file, reply),
        .usage = fmt::format(R"({}{},"service_tier":"standard")", kUsage, output_tokens),
        .model = std::string(kClaudeModel),
        .session = fmt::format("{:036}", file),
        .at = at,
        .content = std::move(content),
    });
}

// `output` goes between the quotes as it is, so it must already be JSON text with its escapes.
std::string tool_result(std::string_view output) {
    return fmt::format(R"({{"type":"user","message":{{"content":[{{"type":"tool_result","content":"{}"}}]}}}})"
                       "\n",
                       output);
}

/// Each reply alike: a tool's output of some kilobytes, and the reply written once.
struct EvenMonth {
    std::string claude_turn(int file, int reply, std::int64_t at) {
        // Static, so the long texts are built on the first call and reused for the other turns.
        static const std::string content = R"([{"type":"text","text":")" + code(500) + "\"}]";
        static const std::string output = tool_result(code(kToolOutputBytes));
        return output + claude_reply(file, reply, at, content, 96);
    }

    std::string codex_turn(int reply, std::int64_t at) {
        static const std::string output = spend::codex(
            "response_item", R"("type":"function_call_output","output":")" + code(kToolOutputBytes + 600) + '"');
        // The counts are running totals, not those of one reply: 60,904 and 96 after the first,
        // 6,090,400 and 9,600 after the hundredth. The file thus ends at 6,100,000 tokens.
        return output + spend::codex_total((reply + 1) * 60'904, (reply + 1) * 96, at);
    }
};

/// Most tool outputs short and a few very long, which hold most of the bytes; replies in prose, each written twice as
/// it streams, and each running total of a rollout twice too.
struct StreamedMonth {
    StreamedMonth() {
        constexpr std::string_view kPieces[] = {
            R"(ok\n)",
            R"(src/scan.rs:41:  let usage = line.find(\"\\\"usage\\\":{\"); // 🙂 señal\n)",
            R"(2026-03-10T12:00:01Z INFO  wrote 4096 bytes to C:\\build\\out\\app.exe\n)",
            R"({\"type\":\"assistant\",\"message\":{\"usage\":{\"output_tokens\":7}}}\n)",
            R"(    at Object.<anonymous> (C:\\code\\shop\\node_modules\\vitest\\dist\\index.js:88:13)\n)",
        };
        // `output_ends_` holds the offset after each piece. Its size is also the number of pieces
        // so far, which picks the next one in rotation. The offsets rise steadily, as the binary
        // search in some_output needs.
        while (output_.size() < kMostToolOutputBytes) {
            output_ += kPieces[output_ends_.size() % std::size(kPieces)];
            output_ends_.push_back(output_.size());
        }
    }

    std::string claude_turn(int file, int reply, std::int64_t at) {
        static const std::string text = R"([{"type":"text","text":")" + prose(1200) + "\"}]";
        static const std::string call =
            R"([{"type":"tool_use","id":"toolu_01","name":"Bash","input":{"command":")" + prose(600) + "\"}}]";
        // The same message is written twice, first with 1 output token and 900 ms later with 96.
        // The expected total holds if the later line replaces the earlier; adding both would
        // overshoot.
        return tool_result(some_output()) + claude_reply(file, reply, at, text, 1) +
               claude_reply(file, reply, at + 900, call, 96);
    }

    std::string codex_turn(int reply, std::int64_t at) {
        static const std::string message = spend::codex(
            "response_item",
            R"("type":"message","role":"assistant","content":[{"type":"output_text","text":")" + prose(1800) + "\"}]");
        const std::string total = spend::codex_total((reply + 1) * 60'904, (reply + 1) * 96, at);
        // The repeated total is no new use, so a scan must add nothing for it.
        return spend::codex("response_item",
                            R"("type":"function_call_output","output":")" + std::string(some_output()) + '"') +
               message + total + total;
    }

    /// Whole pieces, some bytes to some hundred kilobytes, spread evenly over their logarithm.
    std::string_view some_output() {
        // 15 in 100 outputs fall between 4,000 and 200,000 bytes, the others between 4 and 4,000.
        const bool is_long = random_() % 100 < 15;
        const double low = is_long ? 4000 : 4;
        const double high = is_long ? kMostToolOutputBytes : 4000;
        // An exponent drawn evenly from 0 to 1 makes each tenfold range equally likely. At 0.5 a
        // short output aims at about 126 bytes, a long one at about 28,284.
        const double bytes = low * std::pow(high / low, std::uniform_real_distribution<>()(random_));
        // Rounds up to the end of a piece, so that no escape or character is cut. A target of 4
        // gives exactly the first piece, which is four characters long.
        const auto end = std::ranges::lower_bound(output_ends_, static_cast<std::size_t>(bytes));
        // The view points into `output_`, so it holds as long as this object lives.
        return std::string_view(output_).substr(0, end == output_ends_.end() ? output_.size() : *end);
    }

    std::string output_;
    std::vector<std::size_t> output_ends_;
    // A fixed seed, so the sizes come out the same in each run of the bench.
    std::mt19937 random_{18};
};

std::vector<Path> write_transcripts(const test::TempFolder& home, std::int64_t now, auto& month) {
    std::vector<Path> paths;
    for (int file = 0; file < kFiles; ++file) {
        // One file in five is a Codex rollout: 200 of the 1000, against 800 Claude transcripts.
        const bool is_codex = file % 5 == 0;
        // File 0 starts a day ago and each later file about 39 minutes before the last, back to
        // about 28 days. A file spans 33 minutes, with replies 20 seconds apart, so no time lies
        // in the future.
        const std::int64_t start = now - kMsPerDay - file * (27 * kMsPerDay / kFiles);
        std::string text =
            is_codex ? spend::codex("turn_context", fmt::format(R"("model":"{}")", kCodexModel), start) : "";
        for (int reply = 0; reply < kRepliesPerFile; ++reply) {
            const std::int64_t at = start + reply * 20'000;
            text += is_codex ? month.codex_turn(reply, at) : month.claude_turn(file, reply, at);
        }
        const char* root = is_codex ? R"(.codex\sessions)" : R"(.claude\projects)";
        paths.push_back(home.write(fmt::format(R"({}\{}\{:036}.jsonl)", root, file % 20, file), text));
    }
    return paths;
}

// The yardstick for the scans: reads the files one after another and does nothing with the bytes.
// The total is also what scan_alone must report. A read of 0 bytes marks the end of a file; a
// failed read ends the loop as well.
std::uint64_t read_plainly(const std::vector<Path>& paths) {
    std::vector<char> buffer(256 * 1024);
    std::uint64_t total = 0;
    for (const Path& path : paths) {
        const File file = File::open(path).value();
        for (DWORD count = 0; ReadFile(file.handle(), buffer.data(), buffer.size(), &count, nullptr) && count > 0;) {
            total += count;
        }
    }
    return total;
}

// The peak never falls during the life of the process, so it includes the writing of the
// transcripts as well as the scans. Rounded down to whole megabytes.
std::size_t peak_megabytes() {
    PROCESS_MEMORY_COUNTERS memory{};
    ensure(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory), "the process can be measured");
    return memory.PeakWorkingSetSize / kMegabyte;
}

std::uint64_t tokens_of(const spend::SpendReport& report) {
    std::uint64_t tokens = 0;
    for (const spend::SpendDay& day : report.days) {
        tokens += day.tokens;
    }
    return tokens;
}

// Takes a copy, so sorting leaves the caller's order alone. It needs at least one time; of seven
// it returns the fourth smallest.
double median(std::vector<double> times_ms) {
    std::ranges::sort(times_ms);
    return times_ms[times_ms.size() / 2];
}

/// The same reading as the program's, with nothing spread over other threads, and neither saved nor reported.
std::uint64_t scan_alone(const Folders& folders, const SystemClock& clock) {
    const spend::Root roots[] = {
        {.folder = folders.claude_dir() / "projects"},
        {.folder = folders.codex_dir() / "sessions", .codex = true},
    };
    // A new cache knows no file, so all of them are read in full on each call.
    spend::Cache cache;
    spend::Disk disk;
    const auto utc_day = [](std::uint64_t at) { return static_cast<std::int64_t>(at / kMsPerDay); };
    return spend::update_cache(cache, disk, roots, clock.now_ms(), utc_day).bytes_read;
}

void measure(std::string_view shape, auto month) {
    const test::TempFolder home;
    const Folders folders = home.folders();
    const SystemClock clock;
    test::RecordingLog log;
    TaskRuntime runtime(log);
    spend::Spend spend(folders, clock, runtime, log);
    const std::vector<Path> paths = write_transcripts(home, clock.now_ms(), month);
    // Besides giving the byte count, this first pass lets Windows cache the files, so that the
    // first timed read is not the one that pays for the disk.
    const std::uint64_t bytes = read_plainly(paths);

    // In turns, so that a busy moment of the machine does not hit one side alone.
    std::vector<double> plain_ms;
    std::vector<double> cold_ms;
    std::vector<double> alone_ms;
    for (int turn = 0; turn < kRuns; ++turn) {
        // The result saved by the previous turn has to go, or the next scan could start from it. A
        // failed removal is ignored.
        std::ignore = remove_file(folders.local_data_dir() / "spend.json");
        plain_ms.push_back(median_ms(1, [&] { read_plainly(paths); }));
        cold_ms.push_back(median_ms(1, [&] {
            // The expected sum is 61,000 × 1000 × 100 = 6,100,000,000, too much for 32 bits. A
            // scan that is quick because it misses or repeats replies stops the bench here.
            ensure(tokens_of(spend.spend_scan().report) == kTokensPerReply * kFiles * kRepliesPerFile,
                   "all is counted");
        }));
        alone_ms.push_back(median_ms(1, [&] { ensure(scan_alone(folders, clock) == bytes, "all is read"); }));
    }
    const double plain = median(plain_ms);
    const double cold = median(cold_ms);
    const double alone = median(alone_ms);
    report(
        {fmt::format("in the bench's process: first scan of {} MB in {} files, {}", bytes / kMegabyte, kFiles, shape),
         fmt::format("{}, {:.2f} times ({} on one thread)", format_ms(cold), cold / plain, format_ms(alone)),
         format_ms(plain) + " to read them", "at most 1.5 times", cold <= 1.5 * plain});

    // Builds on the last spend_scan of the loop above, whose results must still stand. The check
    // proves that these runs opened no transcript again.
    const double again = median_ms(kRuns, [&] {
        const spend::ScanOutcome outcome = spend.spend_scan().outcome;
        ensure(outcome.files_read == 0 && outcome.bytes_read == 0, "nothing is read");
    });
    report({fmt::format("in the bench's process: scan with nothing changed, {}", shape), format_ms(again), "",
            "under 200 ms", again < 200});
}

void run() {
    measure("even replies", EvenMonth());
    measure("long tool outputs, streamed replies", StreamedMonth());
    // Comes after both shapes, so the peak covers the two of them.
    report({"in the bench's process: peak memory", fmt::format("{} MB", peak_megabytes()), "", "under 64 MB",
            peak_megabytes() < 64});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    quillet::bench::run();
}
