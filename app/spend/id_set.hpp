#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillet::spend {

/// A month's record ids in one block of memory, where a standard set would allocate for each of them.
class IdSet {
public:
    /// Tells whether the id is new.
    bool insert(std::uint64_t id) {
        if (id == kFree) return !std::exchange(holds_free_value_, true);
        if (2 * count_ >= slots_.size()) grow();
        std::uint64_t& slot = slot_for(id);
        if (slot == id) return false;
        slot = id;
        ++count_;
        return true;
    }

private:
    static constexpr std::uint64_t kFree = 0;
    static constexpr std::size_t kFirstSlots = 16;

    /// Ids are hashes already, and the number of slots is a power of two.
    std::uint64_t& slot_for(std::uint64_t id) {
        for (std::size_t at = id ^ (id >> 32);; ++at) {
            std::uint64_t& slot = slots_[at & (slots_.size() - 1)];
            if (slot == id || slot == kFree) return slot;
        }
    }

    void grow() {
        std::vector<std::uint64_t> larger(std::max(kFirstSlots, 2 * slots_.size()), kFree);
        for (const std::uint64_t id : std::exchange(slots_, std::move(larger))) {
            if (id != kFree) slot_for(id) = id;
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
    bool holds_free_value_ = false;
};

}  // namespace quillet::spend
