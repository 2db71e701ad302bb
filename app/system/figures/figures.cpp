/*
 * Answers the commands "figures" and "computer" with loads and sizes read at the time of asking.
 * Both are registered for the pool, since sampling can sleep. A call of "figures" that opens the
 * graphics counters also starts a detached thread, which closes them once they go unused; calls
 * that find them open start no thread. "computer" leaves the graphics counters alone and reads the
 * system drive instead.
 */
#include "app/system/figures/figures.hpp"

#include <windows.h>

#include <bit>
#include <thread>

#include "app/core/detached_thread.hpp"
#include "app/system/figures/gpu_query.hpp"
#include "base/this_process.hpp"
#include "base/utf8.hpp"
#include "base/wide.hpp"

namespace quillet::system {
namespace {

/// In bytes; all zero when Windows does not tell.
struct Memory {
    std::uint64_t used = 0;
    std::uint64_t total = 0;
};

struct Disk {
    std::uint64_t free = 0;
    std::uint64_t total = 0;
};

void pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

std::optional<CpuTimes> cpu_times() {
    FILETIME idle, kernel, user;
    if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
    // FILETIME holds the low half first, so on a little-endian machine its bytes are those of the
    // 64-bit count.
    const auto ticks = [](FILETIME time) { return std::bit_cast<std::uint64_t>(time); };
    // The kernel's time includes the idle time.
    return CpuTimes{.idle = ticks(idle), .total = ticks(kernel) + ticks(user)};
}

Memory memory_in_use() {
    MEMORYSTATUSEX status{.dwLength = sizeof status};
    if (!GlobalMemoryStatusEx(&status)) return {};
    // The lesser of the two is subtracted, so the unsigned difference cannot wrap.
    return {status.ullTotalPhys - std::min(status.ullAvailPhys, status.ullTotalPhys), status.ullTotalPhys};
}

Disk system_disk() {
    const std::optional<std::string> drive = env_var("SystemDrive");
    // The backslash makes it the root: "C:" alone would mean the current directory on that drive.
    const std::string root = (drive && is_valid_utf8(*drive) ? *drive : "C:") + '\\';
    ULARGE_INTEGER free, total;
    if (!GetDiskFreeSpaceExW(widen(root).c_str(), &free, &total, nullptr)) return {};
    return {free.QuadPart, total.QuadPart};
}

Json figures_json(double cpu, std::optional<double> gpu, Memory memory) {
    // Memory that could not be read has a total of zero and is shown as 0 per cent, without a
    // division.
    const double used =
        memory.total == 0 ? 0 : static_cast<double>(memory.used) * 100 / static_cast<double>(memory.total);
    return {{"cpu", cpu}, {"gpu", gpu}, {"memory", used}};
}

Json computer_json(double cpu, Memory memory, Disk disk) {
    return {{"cpu", cpu},
            {"memoryUsed", memory.used},
            {"memoryTotal", memory.total},
            {"diskFree", disk.free},
            {"diskTotal", disk.total}};
}

}  // namespace

SystemFigures::SystemFigures(const Clock& clock, Log& log)
    : log_(log),
      figures_cpu_(clock, pause, cpu_times),
      computer_cpu_(clock, pause, cpu_times),
      gpu_(clock, pause, open_gpu_query) {}

void SystemFigures::register_commands(CommandTable& table) {
    table.on_pool(
        "figures", [this] { return figures(); }, figures_json(0, std::nullopt, {}));
    table.on_pool(
        "computer", [this] { return computer(); }, computer_json(0, {}, {}));
}

// If the closing thread cannot start, the counters are closed at once, as nothing else would do
// it. The graphics load is then absent, while processor and memory are still reported.
Json SystemFigures::figures() {
    // Opened first, so that a wait for the processor's second sample serves the graphics counters too.
    if (gpu_.open() && !start_detached(log_, "quillet-gpu", [this] { gpu_keeper(); })) gpu_.close();
    const double cpu = figures_cpu_.cpu_load();
    return figures_json(cpu, gpu_.gpu_load(), memory_in_use());
}

Json SystemFigures::computer() {
    return computer_json(computer_cpu_.cpu_load(), memory_in_use(), system_disk());
}

// Sleeps until the counters could fall due, then looks again, because a request may have moved the
// time. Last asked for at 0 s and again at 7 s, they are found in use at 10 s and closed at about
// 17 s. The thread then ends, and the next opening starts another.
void SystemFigures::gpu_keeper() {
    while (const auto left = gpu_.close_if_unused())
        pause(*left);
}

}  // namespace quillet::system
