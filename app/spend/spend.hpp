#pragma once

#include <atomic>
#include <mutex>

#include "app/core/feature.hpp"
#include "app/core/folders.hpp"
#include "app/core/task_runtime.hpp"
#include "app/spend/report.hpp"
#include "app/spend/scan.hpp"
#include "base/clock.hpp"

namespace quillet::spend {

/// What the agents' work would have cost, and how much of the Codex plan is used. It acts only when the page asks, and
/// keeps nothing in memory in between.
class Spend final : public Feature {
public:
    struct Scanned {
        SpendReport report;
        ScanOutcome outcome;
    };

    Spend(const Folders& folders, const Clock& clock, TaskRuntime& runtime, Log& log)
        : folders_(folders), clock_(clock), runtime_(runtime), log_(log) {}

    void register_commands(CommandTable& table) override;

    /// Brings spend.json up to date and reports on it. Blocks on the disk, and on a scan that is under way. Any thread;
    /// it reads on some threads of the blocking pool beside its own, fewer when the pool is busy.
    [[nodiscard]] Scanned spend_scan();

private:
    [[nodiscard]] SpendReport spend_task();
    [[nodiscard]] std::optional<Json> codex_plan_task();
    [[nodiscard]] Path cache_path() const { return folders_.local_data_dir() / "spend.json"; }
    [[nodiscard]] Result<void> save(const Cache& cache) const;

    const Folders& folders_;
    const Clock& clock_;
    TaskRuntime& runtime_;
    Log& log_;
    std::mutex scanning_;
    std::atomic_flag asking_codex_;
};

}  // namespace quillet::spend
