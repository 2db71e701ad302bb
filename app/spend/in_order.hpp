// Items that are read side by side and counted one at a time, in their order.
#pragma once

#include <cstddef>
#include <functional>

#include "app/core/helpers.hpp"

namespace quillet::spend {

/// What the reader of one item may ask while it reads.
class Reading {
public:
    virtual ~Reading() = default;

    /// Tells that the item now holds `held` records that are not counted. When every item before it has been counted,
    /// runs `count`, which must count them all, in the place of those items' counting, and tells that it did. When the
    /// items that are read ahead of their turn hold too many records, it first waits for the turn of this one.
    virtual bool settle(std::size_t held, const std::function<void()>& count) = 0;
};

struct InOrderSteps {
    /// For each item once, on any thread. `thread` is below one more than the number of helpers and tells the calling
    /// thread from the others that read at the same time. Returns the number of records that the item still holds.
    std::function<std::size_t(std::size_t item, std::size_t thread, Reading& reading)> read;
    /// For each item once, in their order, one at a time, after it has been read.
    std::function<void(std::size_t item)> count;
    /// When set, told whenever a thread stops to wait for items before its own to be counted.
    std::function<void()> waits;
};

/// Reads `items` on the calling thread and on the helpers that start in time, each next one in order to the thread
/// that is free. An item is counted as soon as it and all items before it have been read; the counting goes on
/// whichever thread read the last of them. While the items that are read and not counted hold more than `most_held`
/// records, no thread takes a next one. Returns when all are counted. What a step throws ends the work, and the
/// first of it is thrown again here, when no helper is left at work.
void read_in_order(std::size_t items, const Helpers& helpers, std::size_t most_held, const InOrderSteps& steps);

}  // namespace quillet::spend
