#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillet::spend {

/// A month's record ids in one block of memory, where a standard set would allocate for each of them. A first scan may
/// meet millions, so the block grows by half and is filled to four fifths: a month of ids takes about ten bytes each.
class IdSet {
public:
    /// Tells whether the id is new.
    bool insert(std::uint64_t id) {
        if (id == kFree) return !std::exchange(holds_free_value_, true);
        if (kFullParts * slots_.size() <= kParts * count_) grow();
        std::uint64_t& slot = slot_for(id);
        if (slot == id) return false;
        slot = id;
        ++count_;
        return true;
    }

private:
    static constexpr std::uint64_t kFree = 0;
    static constexpr std::size_t kFirstSlots = 16;
    /// Filled to this many parts in `kParts`, and then grown.
    static constexpr std::size_t kFullParts = 4;
    static constexpr std::size_t kParts = 5;

    /// Ids are hashes already; a multiplication spreads their bits over the high half, which picks the first slot.
    std::uint64_t& slot_for(std::uint64_t id) {
        const auto mixed = static_cast<unsigned __int128>(id * 0x9e3779b97f4a7c15ULL);
        for (std::size_t at = static_cast<std::size_t>((mixed * slots_.size()) >> 64);;
             at = at + 1 == slots_.size() ? 0 : at + 1) {
            std::uint64_t& slot = slots_[at];
            if (slot == id || slot == kFree) return slot;
        }
    }

    void grow() {
        std::vector<std::uint64_t> larger(std::max(kFirstSlots, slots_.size() + slots_.size() / 2), kFree);
        for (const std::uint64_t id : std::exchange(slots_, std::move(larger))) {
            if (id != kFree) slot_for(id) = id;
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
    bool holds_free_value_ = false;
};

}  // namespace quillet::spend
