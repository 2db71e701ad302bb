#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "app/spend/usage.hpp"

namespace quillet::spend {

/// The buffers of records that have been counted, for the next files to fill. A buffer that grew anew for each small
/// file would leave holes in the heap that the sums made meanwhile keep open, and the scan of many files would take
/// megabytes more for them. Any thread.
class SpareHeld {
public:
    explicit SpareHeld(std::size_t most_records) : most_records_(most_records) {}

    /// Empty.
    [[nodiscard]] std::vector<HeldRecord> take();
    /// Keeps it while the spares have room for no more than some records together.
    void give(std::vector<HeldRecord> held);

private:
    const std::size_t most_records_;
    std::mutex mutex_;
    std::vector<std::vector<HeldRecord>> spares_;
    std::size_t records_ = 0;  ///< That the spares have room for.
};

}  // namespace quillet::spend
