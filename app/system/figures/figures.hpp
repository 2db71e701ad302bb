#pragma once

#include "app/core/feature.hpp"
#include "app/system/figures/load.hpp"

namespace quillet::system {

/// The load of processor, graphics and memory, and the room on the system drive. It measures only when it is asked.
/// Nobody waits for the thread that closes the graphics counters, so it must last as long as the process.
class SystemFigures final : public Feature {
public:
    SystemFigures(const Clock& clock, Log& log);

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Json figures();
    [[nodiscard]] Json computer();
    void gpu_keeper();

    Log& log_;
    /// One for each command, so that neither shortens the span that the other measures.
    CpuSampler figures_cpu_;
    CpuSampler computer_cpu_;
    GpuCounter gpu_;
};

}  // namespace quillet::system
