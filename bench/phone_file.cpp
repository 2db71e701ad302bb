// The memory that a file of 1 GiB takes on its way through the commands, in the chunks of the file line.
#include <windows.h>

#include <psapi.h>

#include "app/phone/files/phone_files.hpp"
#include "app/platform/files.hpp"
#include "base/fatal.hpp"
#include "bench/lib/report.hpp"
#include "tests/support/fake_page.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet::bench {
namespace {

constexpr std::uint64_t kChunkBytes = 60'000;
constexpr double kGoalMb = 2;

double peak_memory_mb() {
    PROCESS_MEMORY_COUNTERS memory{};
    ensure(GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory), "no memory figures");
    return memory.PeakWorkingSetSize / 1e6;
}

void receive(test::FakePage& page, std::uint64_t size) {
    const auto token = page.call("phone_file_begin", {{"name", "film.mp4"}, {"size", size}}).get<std::string>();
    for (std::uint64_t at = 0; at < size; at += kChunkBytes) {
        std::string chunk(std::min(kChunkBytes, size - at), 'x');
        PageCall call{.command = "phone_file_part", .body = std::move(chunk), .headers = {{"x-token", token}}};
        ensure(page.begin(std::move(call)).get().has_value(), "a chunk was refused");
    }
    ensure(page.call("phone_file_end", {{"token", token}, {"whole", true}}).is_string(), "the file did not arrive");
}

void report_memory() {
    const test::TempFolder folder;
    const SystemClock clock;
    test::FakePage page;
    shelf::ShelfStore shelf(folder.folders(), folder / "temp", clock, page.log);
    phone::PhoneFiles files(shelf, clock, page.log);
    files.register_commands(page.commands);

    receive(page, 1 << 20);
    const double small = peak_memory_mb();
    receive(page, 1 << 30);
    const double large = peak_memory_mb();
    for (const shelf::Item& item : shelf.items())
        std::ignore = remove_file(item.path);

    report({.what = "Peak memory after receiving 1 GiB",
            .figure = fmt::format("{:.1f} MB", large),
            .baseline = fmt::format("{:.1f} MB (1 MiB)", small),
            .goal = fmt::format("under {} MB more", kGoalMb),
            .met = large - small < kGoalMb});
}

}  // namespace
}  // namespace quillet::bench

int main() {
    quillet::bench::report_memory();
}
