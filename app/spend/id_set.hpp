#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillet::spend {

/// A month's record ids in four blocks of memory, where a standard set would allocate for each of them. A first scan
/// may meet millions, so each block grows by half and is filled to four fifths: a month of ids takes about ten bytes
/// each. The blocks grow one at a time: while one grows, the set takes some two fifths more than its size, where one
/// block alone would take two and a half times as much.
class IdSet {
public:
    /// Tells whether the id is new.
    bool insert(std::uint64_t id) {
        if (id == kFree) return !std::exchange(holds_free_value_, true);
        const std::uint64_t mixed = mix(id);
        Block& block = blocks_[mixed >> (64 - kBlockBits)];
        if (kFullParts * block.slots.size() <= kParts * block.count) grow(block);
        std::uint64_t& slot = slot_for(block.slots, id, mixed << kBlockBits);
        if (slot == id) return false;
        slot = id;
        ++block.count;
        return true;
    }

private:
    struct Block {
        std::vector<std::uint64_t> slots;
        std::size_t count = 0;
    };

    static constexpr std::uint64_t kFree = 0;
    static constexpr int kBlockBits = 2;
    static constexpr std::size_t kFirstSlots = 16;
    /// Filled to this many parts in `kParts`, and then grown.
    static constexpr std::size_t kFullParts = 4;
    static constexpr std::size_t kParts = 5;

    /// Ids are hashes already; a multiplication spreads their bits over the high ones, which pick the block and then
    /// the first slot in it.
    static std::uint64_t mix(std::uint64_t id) { return id * 0x9e3779b97f4a7c15ULL; }

    static std::uint64_t& slot_for(std::vector<std::uint64_t>& slots, std::uint64_t id, std::uint64_t picker) {
        for (std::size_t at = static_cast<std::size_t>((static_cast<unsigned __int128>(picker) * slots.size()) >> 64);;
             at = at + 1 == slots.size() ? 0 : at + 1) {
            std::uint64_t& slot = slots[at];
            if (slot == id || slot == kFree) return slot;
        }
    }

    static void grow(Block& block) {
        std::vector<std::uint64_t> larger(std::max(kFirstSlots, block.slots.size() + block.slots.size() / 2), kFree);
        for (const std::uint64_t id : std::exchange(block.slots, std::move(larger))) {
            if (id != kFree) slot_for(block.slots, id, mix(id) << kBlockBits) = id;
        }
    }

    std::array<Block, std::size_t{1} << kBlockBits> blocks_;
    bool holds_free_value_ = false;
};

}  // namespace quillet::spend
