// What the clipboard history costs the main thread: each key of a search, and the pins at the start.
#include <windows.h>

#include <psapi.h>

#include <tuple>

#include "app/clips/clip_store.hpp"
#include "app/platform/png.hpp"
#include "base/fatal.hpp"
#include "base/unicode.hpp"
#include "bench/lib/report.hpp"
#include "tests/support/recording.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bench {
namespace {

using namespace clips;

constexpr int kClips = 100;
constexpr int kRuns = 21;
constexpr double kFrameMs = 16;
constexpr std::uint32_t kWidth = 3840;
constexpr std::uint32_t kHeight = 2160;
constexpr double kMegabyte = 1e6;

void search(std::string_view what, std::string_view line, std::string_view query) {
    History history;
    for (int clip = 0; clip < kClips; ++clip) {
        std::string text = std::to_string(clip);
        while (text.size() < kMaxTextBytes)
            text += line;
        history.push_back(text_clip(std::move(text), ClipKind::text));
    }
    const double ms = median_ms(kRuns, [&] { std::ignore = write_json(matching_rows(history, query)); });
    const double plain_ms = median_ms(3, [&] {
        for (const ClipEntry& clip : history)
            std::ignore = to_lower(clip.text).contains(query);
    });
    report({fmt::format("search 100 clips of 100 kB, {}", what), format_ms(ms),
            format_ms(plain_ms) + " lowering at each key", "under 16 ms", ms < kFrameMs});
}

double memory_mb() {
    PROCESS_MEMORY_COUNTERS counters{};
    ensure(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters), "memory can be measured");
    return static_cast<double>(counters.WorkingSetSize) / kMegabyte;
}

void write_pictures(const test::TempFolder& folder) {
    Pixels pixels{kWidth, kHeight, std::string(kBytesPerPixel * kWidth * kHeight, '\xFF')};
    std::vector<Saved> records;
    for (std::size_t pin = 0; pin < kMaxPins; ++pin) {
        pixels.bytes[pin] = 0;
        const ClipEntry picture = picture_clip(encode_png(pixels).value(), pixels);
        records.push_back(clip_to_saved(picture));
        folder.write("clips/" + records.back().file, *picture.png);
    }
    folder.write("clips/pinned.json", write_saved(records));
}

void start_with_pictures() {
    const test::TempFolder folder;
    write_pictures(folder);
    const SystemClock clock;
    test::RecordingEvents events;
    test::RecordingLog log;
    const double before_mb = memory_mb();
    ClipStore store(folder.path(), clock, events, log);

    const double start_ms = median_ms(1, [&] { store.load_pins(); });
    const double all_ms = median_ms(1, [&] { events.wait_for("clips-changed", kMaxPins); });
    report({"start with 50 pinned 4K pictures", format_ms(start_ms), format_ms(all_ms) + " until all are read",
            "under 16 ms", start_ms < kFrameMs});

    const double picture_mb = kBytesPerPixel * kWidth * kHeight / kMegabyte;
    const double held_mb = memory_mb() - before_mb;
    report({"memory that they hold", fmt::format("{:.0f} MB", held_mb),
            fmt::format("{:.0f} MB decoded", kMaxPins * picture_mb), "less than one decoded", held_mb < picture_mb});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    using namespace quillet::bench;
    search("all listed", "A line of text.\n", "");
    search("prose", "The Quick brown fox jumps over the lazy dog, and then the rest of the été.\n", "the end");
    search("one letter repeated", "a", "aab");
    start_with_pictures();
}
