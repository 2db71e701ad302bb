// A month of heavy use: what the first scan costs beside a plain read of the same files, and what a later one costs.

#include "app/spend/spend.hpp"

#include <windows.h>

#include <psapi.h>

#include "app/platform/files.hpp"
#include "base/fatal.hpp"
#include "bench/lib/report.hpp"
#include "tests/spend/transcripts.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bench {
namespace {

constexpr int kFiles = 1000;
constexpr int kRepliesPerFile = 100;
constexpr int kRuns = 7;
constexpr std::size_t kMegabyte = 1024 * 1024;
constexpr std::size_t kToolOutputBytes = 9800;

/// Source code as JSON text: dense with escapes, and with words that the scan looks for.
std::string code(std::size_t bytes) {
    constexpr std::string_view kLine = R"(  41→  const usage = { \"type\": \"total\", count: items.length + 1 };\n)";
    std::string text;
    while (text.size() < bytes) {
        text += kLine;
    }
    return text;
}

std::string claude_turn(int file, int reply, std::int64_t at) {
    static const std::string content = R"([{"type":"text","text":")" + code(500) + "\"}]";
    static const std::string output = R"({"type":"user","message":{"content":[{"type":"tool_result","content":")" +
                                      code(kToolOutputBytes) + "\"}]}}\n";
    return output +
           spend::claude({
               .id = fmt::format("msg_{:012}{:012}", file, reply),
               .usage = R"("input_tokens":4,"cache_creation_input_tokens":900,"cache_read_input_tokens":60000,)"
                        R"("cache_creation":{"ephemeral_5m_input_tokens":0,"ephemeral_1h_input_tokens":900},)"
                        R"("output_tokens":96,"service_tier":"standard")",
               .session = fmt::format("{:036}", file),
               .at = at,
               .content = content,
           });
}

std::string codex_turn(int reply, std::int64_t at) {
    static const std::string output =
        R"("type":"function_call_output","output":")" + code(kToolOutputBytes + 600) + '"';
    return spend::codex("response_item", output, at) + spend::codex_total((reply + 1) * 60'904, (reply + 1) * 96, at);
}

std::vector<Path> write_transcripts(const test::TempFolder& home, std::int64_t now) {
    std::vector<Path> paths;
    for (int file = 0; file < kFiles; ++file) {
        const bool is_codex = file % 5 == 0;
        const std::int64_t start = now - kMsPerDay - file * (27 * kMsPerDay / kFiles);
        std::string text = is_codex ? spend::codex("turn_context", R"("model":"gpt-5.5")", start) : "";
        for (int reply = 0; reply < kRepliesPerFile; ++reply) {
            const std::int64_t at = start + reply * 20'000;
            text += is_codex ? codex_turn(reply, at) : claude_turn(file, reply, at);
        }
        const char* root = is_codex ? R"(.codex\sessions)" : R"(.claude\projects)";
        paths.push_back(home.write(fmt::format(R"({}\{}\{:036}.jsonl)", root, file % 20, file), text));
    }
    return paths;
}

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

void run() {
    const test::TempFolder home;
    const Folders folders = home.folders();
    const SystemClock clock;
    test::RecordingLog log;
    spend::Spend spend(folders, clock, log);
    const std::vector<Path> paths = write_transcripts(home, clock.now_ms());
    const std::uint64_t bytes = read_plainly(paths);

    // In turns, so that a busy moment of the machine does not hit one side alone.
    std::vector<double> plain_ms;
    std::vector<double> cold_ms;
    for (int turn = 0; turn < kRuns; ++turn) {
        std::ignore = remove_file(folders.local_data_dir() / "spend.json");
        plain_ms.push_back(median_ms(1, [&] { read_plainly(paths); }));
        cold_ms.push_back(median_ms(1, [&] {
            ensure(tokens_of(spend.spend_scan().report) == 61'000ULL * kFiles * kRepliesPerFile, "all is counted");
        }));
    }
    std::ranges::sort(plain_ms);
    std::ranges::sort(cold_ms);
    const double plain = plain_ms[kRuns / 2];
    const double cold = cold_ms[kRuns / 2];
    report({fmt::format("first scan of {} MB in {} files", bytes / kMegabyte, kFiles), format_ms(cold),
            format_ms(plain) + " to read them", "at most 3 times", cold <= 3 * plain});

    const double again =
        median_ms(kRuns, [&] { ensure(spend.spend_scan().outcome.files_read == 0, "nothing is read"); });
    report({"scan with nothing changed", format_ms(again), "", "under 200 ms", again < 200});
    report({"peak memory of the process", fmt::format("{} MB", peak_megabytes()), "", "under 64 MB",
            peak_megabytes() < 64});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    quillet::bench::run();
}
