// The names of one drive, at 20 bytes a node beside the name itself. Paths here are relative to the drive's root, and
// separated by backslashes.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/launcher/search/read_write_lock.hpp"

namespace quillet::launcher {

using NodeIndex = std::uint32_t;
inline constexpr NodeIndex kRootNode = 0;

enum NodeFlag : std::uint8_t {
    kNodeFolder = 1,
    kNodeImage = 2,
    kNodeClosed = 4,       ///< A folder whose contents are not indexed.
    kNodeRemoved = 8,      ///< Gone, but in its place until the table is compacted.
    kNodeDotted = 16,      ///< The name, or that of a folder above it, begins with a dot.
    kNodeUnicode = 32,     ///< The name is not ASCII, so folding may change its length.
    kNodeSymbolPair = 64,  ///< Two bytes in a row are neither ASCII letters nor digits.
};

/// What a node says of its own entry.
struct IndexEntry {
    std::uint32_t time = 0;     ///< Unix seconds of the last change.
    std::uint32_t letters = 0;  ///< `letter_mask` of the folded name.
    std::uint8_t flags = 0;
    std::uint8_t initial = 0;  ///< The folded name's first byte.
};

struct IndexNode {
    std::uint32_t name_offset;
    NodeIndex parent;
    std::uint32_t time;
    std::uint32_t letters;
    std::uint16_t name_len;
    std::uint8_t flags;
    std::uint8_t initial;

    [[nodiscard]] bool has(NodeFlag flag) const { return (flags & flag) != 0; }
    [[nodiscard]] bool is_open_folder() const {
        return (flags & (kNodeFolder | kNodeClosed | kNodeRemoved)) == kNodeFolder;
    }
};
static_assert(sizeof(IndexNode) == 20);

/// Nodes are only ever appended, so an index holds for as long as the table lives. Not locked: see `SharedTable`.
class IndexTable {
public:
    /// Holds the root alone.
    IndexTable();

    /// With the root and the removed ones.
    [[nodiscard]] std::span<const IndexNode> nodes() const { return nodes_; }
    [[nodiscard]] std::size_t size() const { return nodes_.size(); }
    [[nodiscard]] std::size_t removed() const { return removed_; }
    [[nodiscard]] std::size_t live_entries() const { return nodes_.size() - removed_ - 1; }

    /// As the file system spells it.
    [[nodiscard]] std::string_view node_name(NodeIndex index) const {
        return {names_.data() + nodes_[index].name_offset, nodes_[index].name_len};
    }
    [[nodiscard]] std::string node_path(NodeIndex index) const;

    /// These ignore case, and find no removed node. The empty path is the root's.
    [[nodiscard]] std::optional<NodeIndex> find_child(NodeIndex parent, std::string_view name) const;
    [[nodiscard]] std::optional<NodeIndex> find_path(std::string_view path) const;

    /// A listing is a run of `insert_node` calls that `close_children` ends. Folders are listed once each, in the order
    /// of their indices.
    NodeIndex insert_node(NodeIndex parent, std::string_view name, const IndexEntry& entry);
    void close_children(NodeIndex parent, NodeIndex first);
    /// For an entry that came after its folder was listed.
    NodeIndex add_child(NodeIndex parent, std::string_view name, const IndexEntry& entry);

    /// With all that is below it.
    void remove_node(NodeIndex index);
    void close_folder(NodeIndex index) { nodes_[index].flags |= kNodeClosed; }
    void set_time(NodeIndex index, std::uint32_t time) { nodes_[index].time = time; }

    /// The same entries without the removed nodes, under new indices.
    [[nodiscard]] IndexTable compact_table() const;

private:
    friend class SharedTable;

    struct ChildRange {
        NodeIndex parent;
        NodeIndex first;
        std::uint32_t count;
    };

    /// The first live child for which `wanted` is true.
    template <class Wanted>
    std::optional<NodeIndex> first_child(NodeIndex parent, Wanted wanted) const;
    [[nodiscard]] std::vector<NodeIndex> children_of(NodeIndex parent) const;

    std::vector<char> names_;
    std::vector<IndexNode> nodes_;
    std::vector<ChildRange> ranges_;  ///< Sorted by parent.
    std::unordered_map<NodeIndex, std::vector<NodeIndex>> added_children_;
    std::size_t removed_ = 0;
};

/// A table with one writing thread and any number of readers. The writer looks things up and copies without the lock,
/// so a reader waits only for the change itself, never for the search of a large folder or for the table to grow.
class SharedTable {
public:
    /// For the writing thread only.
    [[nodiscard]] const IndexTable& own() const { return table_; }

    template <class Reader>
    auto read(Reader&& reader) const {
        const std::shared_lock lock(mutex_);
        return reader(table_);
    }

    template <class Writer>
    auto write(Writer&& writer) {
        const std::lock_guard lock(mutex_);
        return writer(table_);
    }

    /// Returns the former table, which is thus freed outside the lock.
    IndexTable replace(IndexTable table) {
        write([&](IndexTable& current) { std::swap(current, table); });
        return table;
    }

    /// Call it before a `write` that inserts so much.
    void make_room(std::size_t nodes, std::size_t name_bytes);
    /// Gives back spare capacity.
    void shrink_table();

private:
    template <class T>
    void reallocate(std::vector<T>& items, std::size_t room);

    mutable ReadWriteLock mutex_;
    IndexTable table_;
};

}  // namespace quillet::launcher
