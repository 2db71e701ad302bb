// What a page of the talk view costs must not depend on how long the transcript is.

#include "app/bridge/talk/transcripts.hpp"
#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "base/fatal.hpp"
#include "bench/lib/report.hpp"

namespace quillet::bench {
namespace {

// Decimal, unlike the megabyte of 1024 × 1024 in the spend bench.
constexpr std::uint64_t kMegabyte = 1'000'000;
constexpr int kRuns = 31;

/// As in a real session, most of the bytes are tool results, which give no entry.
std::string megabyte_of_turns() {
    // Two lines of JSON: an assistant message with a text and a tool call, then a tool result of
    // 20,000 characters. The part that gives entries is only some hundred bytes.
    const std::string turn = R"({"type":"assistant","timestamp":"2026-03-01T12:30:05.250Z","message":{"content":[)"
                             R"({"type":"text","text":"Running the tests again, with the cache cleared."},)"
                             R"({"type":"tool_use","name":"Bash","input":{"command":"npm test -- --run"}}]}})"
                             "\n"
                             R"({"type":"user","message":{"content":[{"type":"tool_result","content":")" +
                             std::string(20'000, 'x') + "\"}]}}\n";
    std::string turns;
    // Whole turns, about 50 of them, so the text ends with a line break and can be repeated
    // without breaking a line.
    while (turns.size() < kMegabyte)
        turns += turn;
    return turns;
}

void write_transcript(const Path& path, int megabytes) {
    const std::string turns = megabyte_of_turns();
    File file = File::open(path, File::Mode::overwrite).value();
    // The same block is written again and again, so the file grows without being held in memory as
    // a whole.
    for (int written = 0; written < megabytes; ++written)
        ensure(file.write(turns).has_value(), "the disk has room");
}

// Times the same page in both files, found by the names that main gave them. An absent `after`
// asks for the newest page, 0 for the oldest.
void compare(bridge::Transcripts& transcripts, std::string_view what, std::optional<std::uint64_t> after) {
    const auto page_ms = [&](const std::string& id) {
        return median_ms(kRuns, [&] {
            // Checked in each run, so that an empty page cannot pass for a fast one.
            ensure(!transcripts.talk_read("", id, after, std::nullopt).value().said.empty(), "the page has entries");
        });
    };
    const double small_ms = page_ms("small");
    const double large_ms = page_ms("large");
    // The large file is 100 times the size of the small one, so reading it through would far
    // exceed the factor of two. With 1 ms for the small file, 2 ms passes and 2.1 ms does not.
    report({fmt::format("{} of a 200 MB transcript", what), format_ms(large_ms), format_ms(small_ms) + " of a 2 MB one",
            "at most twice", large_ms <= 2 * small_ms});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    using namespace quillet;
    const Path home = temp_dir() / "quillet-bench-talk";
    // Answers each variable with the same folder, so that the paths derived from them stay under
    // `home`, away from the user's own transcripts.
    const Folders folders([&](std::string_view) { return home.text(); });
    const Path project = folders.claude_dir() / "projects" / "bench";
    ensure(create_folders(project).has_value(), "the folder can be made");
    bench::write_transcript(project / "small.jsonl", 2);
    bench::write_transcript(project / "large.jsonl", 200);

    bridge::Transcripts transcripts(folders);
    bench::compare(transcripts, "newest page", std::nullopt);
    bench::compare(transcripts, "oldest page", 0);
    // The transcripts take over 200 MB, so a failed removal shows in the exit code.
    return remove_tree(home) ? 0 : 1;
}
