/*
 * Keeps a drive's tree in flat vectors: nodes, their name bytes, and one run of indices for each
 * listed folder that has children, with a map for children that come later. Lookups of children go
 * through `first_child`, which reads the run and then the map. Removal only marks nodes, and
 * `compact_table` builds a table without them. `SharedTable` copies a vector outside the lock and
 * swaps it in under the lock.
 */
#include "app/launcher/search/index_table.hpp"

#include <algorithm>

#include "app/launcher/search/fold.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {
namespace {

template <class T>
bool can_take(const std::vector<T>& items, std::size_t more) {
    return items.capacity() - items.size() >= more;
}

/// An eighth: doubling would leave tens of megabytes unused.
std::size_t growth(std::size_t size, std::size_t needed) {
    constexpr std::size_t kLeastGrowth = 256;
    // With 80,000 items and 10 more needed this gives 10,256, so a series of small requests does
    // not copy the whole vector each time.
    return std::max(needed, size / 8 + kLeastGrowth);
}

template <class T>
std::vector<T> copy_with_room(const std::vector<T>& items, std::size_t room) {
    std::vector<T> copy;
    // `assign` keeps the capacity reserved here, so the spare room outlasts the copying.
    copy.reserve(items.size() + room);
    copy.assign(items.begin(), items.end());
    return copy;
}

}  // namespace

// The other fields are zero, so the root has an empty name and is its own parent: a climb must
// stop at its index.
IndexTable::IndexTable() : nodes_{IndexNode{.flags = kNodeFolder}} {}

template <class Wanted>
std::optional<NodeIndex> IndexTable::first_child(NodeIndex parent, Wanted wanted) const {
    const auto is_it = [&](NodeIndex child) { return !nodes_[child].has(kNodeRemoved) && wanted(child); };
    // Needs `ranges_` sorted by parent. A folder without listed children has no range, so the
    // search may land on a later parent's, which the next test turns away: with ranges for 0 and
    // 3, a lookup of 1 lands on 3.
    const auto range = std::ranges::lower_bound(ranges_, parent, {}, &ChildRange::parent);
    if (range != ranges_.end() && range->parent == parent) {
        for (NodeIndex child = range->first; child < range->first + range->count; ++child) {
            if (is_it(child)) return child;
        }
    }
    if (const auto added = added_children_.find(parent); added != added_children_.end()) {
        for (const NodeIndex child : added->second) {
            if (is_it(child)) return child;
        }
    }
    return std::nullopt;
}

std::vector<NodeIndex> IndexTable::children_of(NodeIndex parent) const {
    std::vector<NodeIndex> children;
    // Turning each child down makes `first_child` go through all the live ones.
    first_child(parent, [&](NodeIndex child) {
        children.push_back(child);
        return false;
    });
    return children;
}

std::string IndexTable::node_path(NodeIndex index) const {
    std::vector<std::string_view> names;
    for (; index != kRootNode; index = nodes_[index].parent)
        names.push_back(node_name(index));
    std::ranges::reverse(names);
    return join(names, "\\");
}

std::optional<NodeIndex> IndexTable::find_child(NodeIndex parent, std::string_view name) const {
    const std::uint32_t letters = letter_mask(fold_text(name));
    const bool ascii = is_ascii(name);
    const std::string lower = to_lower(name);
    return first_child(parent, [&](NodeIndex child) {
        // A cheap test before any name is compared. It relies on the entry's `letters` coming from
        // the same folding; with another mask an existing child would be missed.
        if (nodes_[child].letters != letters) return false;
        if (ascii && !nodes_[child].has(kNodeUnicode)) return equals_ignore_case(node_name(child), name);
        return to_lower(node_name(child)) == lower;
    });
}

std::optional<NodeIndex> IndexTable::find_path(std::string_view path) const {
    std::optional<NodeIndex> node = kRootNode;
    if (path.empty()) return node;
    for (const std::string_view name : split(path, '\\')) {
        node = find_child(*node, name);
        if (!node) break;
    }
    return node;
}

NodeIndex IndexTable::insert_node(NodeIndex parent, std::string_view name, const IndexEntry& entry) {
    // The parent's flag already covers the folders above it, so one level is enough: below `.git`,
    // `hooks` is dotted, and so is whatever `hooks` holds.
    const bool dotted = nodes_[parent].has(kNodeDotted) || name.starts_with('.');
    nodes_.push_back({
        .name_offset = static_cast<std::uint32_t>(names_.size()),
        .parent = parent,
        .time = entry.time,
        .letters = entry.letters,
        .name_len = static_cast<std::uint16_t>(name.size()),
        .flags = static_cast<std::uint8_t>(entry.flags | (dotted ? kNodeDotted : 0)),
        .initial = entry.initial,
    });
    // Must follow the push above, which takes the old end of `names_` as the offset. `name` must
    // not be a view into `names_`, which may move here.
    names_.insert(names_.end(), name.begin(), name.end());
    return static_cast<NodeIndex>(nodes_.size() - 1);
}

void IndexTable::close_children(NodeIndex parent, NodeIndex first) {
    // Takes all nodes from `first` on as children, so nothing else may be inserted during a
    // listing. With `first` 5 and 9 nodes the count is 4; an empty listing leaves no range.
    if (first < nodes_.size()) ranges_.push_back({parent, first, static_cast<std::uint32_t>(nodes_.size() - first)});
}

NodeIndex IndexTable::add_child(NodeIndex parent, std::string_view name, const IndexEntry& entry) {
    return added_children_[parent].emplace_back(insert_node(parent, name, entry));
}

void IndexTable::remove_node(NodeIndex index) {
    for (std::vector<NodeIndex> left{index}; !left.empty();) {
        const NodeIndex next = left.back();
        left.pop_back();
        IndexNode& node = nodes_[next];
        // Counting a node twice would make `live_entries` too small.
        if (node.has(kNodeRemoved)) continue;
        if (node.has(kNodeFolder)) {
            // Gathered before the map entry goes, as that may hold some of them. The range can
            // stay, since its nodes are marked one by one.
            std::ranges::copy(children_of(next), std::back_inserter(left));
            added_children_.erase(next);
        }
        node.flags |= kNodeRemoved;
        ++removed_;
    }
}

IndexTable IndexTable::compact_table() const {
    IndexTable compact;
    compact.nodes_[kRootNode] = nodes_[kRootNode];
    compact.nodes_.reserve(size() - removed_);
    compact.names_.reserve(names_.size());
    std::vector<NodeIndex> old_indices{kRootNode};
    // Goes breadth first, with the new table as its own queue: `old_indices[i]` is the old index
    // of new node `i`. A folder's children, late ones included, thus form one run, and the ranges
    // come out sorted by parent. If the root lists folder A and file B, and C was added to A
    // later, they become 1, 2 and 3, and A's range starts at 3.
    for (NodeIndex folder = 0; folder < compact.size(); ++folder) {
        if (!compact.nodes_[folder].has(kNodeFolder)) continue;
        const auto first = static_cast<NodeIndex>(compact.size());
        for (const NodeIndex child : children_of(old_indices[folder])) {
            const IndexNode& node = nodes_[child];
            compact.insert_node(folder, node_name(child), {node.time, node.letters, node.flags, node.initial});
            old_indices.push_back(child);
        }
        compact.close_children(folder, first);
    }
    compact.names_.shrink_to_fit();
    compact.ranges_.shrink_to_fit();
    return compact;
}

template <class T>
void SharedTable::reallocate(std::vector<T>& items, std::size_t room) {
    // Only the writing thread changes the table, so it may copy without the lock. After the swap
    // `other` holds the old buffer, which is freed once the lock is released.
    std::vector<T> other = copy_with_room(items, room);
    write([&](IndexTable&) { items.swap(other); });
}

// Views into the table taken before this call, such as those from `node_name`, may dangle after
// it.
void SharedTable::make_room(std::size_t nodes, std::size_t name_bytes) {
    const auto grow = [this](auto& items, std::size_t more) {
        if (!can_take(items, more)) reallocate(items, growth(items.size(), more));
    };
    grow(table_.names_, name_bytes);
    grow(table_.nodes_, nodes);
    // Enough for one `close_children`; a `write` that ends several listings may have to allocate
    // under the lock.
    grow(table_.ranges_, 1);
}

void SharedTable::shrink_table() {
    // The lock is let go between these, which readers do not notice, as the contents stay the
    // same.
    reallocate(table_.names_, 0);
    reallocate(table_.nodes_, 0);
    reallocate(table_.ranges_, 0);
}

}  // namespace quillet::launcher
