/*
 * Hands emptied record buffers on from one file to the next under one mutex; `records_` follows
 * the capacity that waits here, which `take` lowers and `give` raises.
 */
#include "app/spend/spare_held.hpp"

#include <utility>

namespace quillet::spend {

std::vector<HeldRecord> SpareHeld::take() {
    const std::lock_guard lock(mutex_);
    if (spares_.empty()) return {};
    std::vector<HeldRecord> spare = std::move(spares_.back());
    spares_.pop_back();
    records_ -= spare.capacity();
    return spare;
}

void SpareHeld::give(std::vector<HeldRecord> held) {
    held.clear();
    const std::lock_guard lock(mutex_);
    // Without capacity there is nothing to reuse.
    if (held.capacity() == 0 || records_ + held.capacity() > most_records_) return;
    records_ += held.capacity();
    spares_.push_back(std::move(held));
}

}  // namespace quillet::spend
