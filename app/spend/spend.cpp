/*
 * Answers two commands of the page on the pool. The first loads the cached sums, brings them up to
 * date with the transcripts, saves them when the scan calls for it and builds a report;
 * `scanning_` is held from load to save, so that scans take turns over the one cache file. The
 * second asks the Codex program about its plan, and a flag turns away a call that comes while
 * another is under way.
 */
#include "app/spend/spend.hpp"

#include "app/platform/files.hpp"
#include "app/platform/local_time.hpp"
#include "app/platform/security.hpp"
#include "app/spend/codex_plan.hpp"
#include "app/spend/disk.hpp"
#include "base/scope_exit.hpp"

namespace quillet::spend {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t kMegabyte = 1024 * 1024;
constexpr std::uint64_t kLoggedAboveBytes = 64 * kMegabyte;
constexpr std::uint64_t kMaxCacheBytes = 512 * kMegabyte;
constexpr auto kCodexPatience = 15s;
/// Beyond these, a first scan goes no faster: the reading waits on the disk's copying, not on the lines.
constexpr std::size_t kMostScanThreads = 8;

std::int64_t local_day(std::uint64_t unix_ms) {
    const CivilTime utc = civil_from_unix_ms(static_cast<std::int64_t>(unix_ms));
    // A time that cannot be turned into local time is dated by its UTC day.
    const CivilTime local = local_from_utc(utc).value_or(utc);
    return days_from_civil(local.year, local.month, local.day);
}

}  // namespace

void Spend::register_commands(CommandTable& table) {
    table.on_pool(
        "spend", [this] { return spend_task(); }, Reply(Json(SpendReport{})));
    table.on_pool(
        "codex_plan_usage", [this] { return codex_plan_task(); }, Reply(Json()));
}

Spend::Scanned Spend::spend_scan() {
    const std::lock_guard lock(scanning_);
    const std::uint64_t now_ms = clock_.now_ms();
    const Root roots[] = {
        {.folder = folders_.claude_dir() / "projects"},
        {.folder = folders_.codex_dir() / "sessions", .codex = true},
        {.folder = folders_.codex_dir() / "archived_sessions", .codex = true},
    };
    Cache cache;
    const auto load = [&] { cache = read_cache(read_file(cache_path(), kMaxCacheBytes).value_or("")); };
    Disk disk;
    const Spread spread{.helpers = runtime_.blocking_helpers(kMostScanThreads)};
    // `load` fills `cache` while the files are being found, so nothing here may use the cache
    // until this returns.
    const ScanOutcome outcome = update_cache(cache, disk, roots, now_ms, local_day, spread, load);
    if (outcome.dirty) {
        // The report is built from the cache in memory, so a failed save is logged and does not
        // spoil it.
        if (const auto saved = save(cache); !saved) log_.write_log("spend: cache not saved: {}", saved.error().text);
    }
    // The day comes from the time taken before the scan, so a scan that runs past midnight still
    // reports on the day it began.
    return {build_report(cache, local_day(now_ms)), outcome};
}

SpendReport Spend::spend_task() {
    const SteadyTime start = clock_.steady();
    const auto [report, outcome] = spend_scan();
    if (outcome.bytes_read > kLoggedAboveBytes) {
        log_.write_log("spend: {} files, {} MB read in {:.1f} s", outcome.files_read, outcome.bytes_read / kMegabyte,
                       std::chrono::duration<double>(clock_.steady() - start).count());
    }
    return report;
}

std::optional<Json> Spend::codex_plan_task() {
    if (asking_codex_.test_and_set()) return std::nullopt;
    // Made only after the flag was won: a call turned away above must not clear the flag of the
    // one still asking.
    const ScopeExit done([this] { asking_codex_.clear(); });
    const auto program = find_codex();
    return program ? ask_codex(*program, kCodexPatience) : std::nullopt;
}

Result<void> Spend::save(const Cache& cache) const {
    RETURN_IF_ERROR(make_private_dir(folders_.local_data_dir()));
    // In pieces: the cache of a month may run to tens of megabytes.
    const auto write = [&](File& file) {
        return write_cache(cache, [&](std::string_view piece) { return file.write(piece); });
    };
    return write_atomically(cache_path(), write, Path(cache_path().text() + ".tmp"));
}

}  // namespace quillet::spend
