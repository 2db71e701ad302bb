#include "app/launcher/search/changes.hpp"

#include <algorithm>

#include "app/launcher/search/index_rules.hpp"

namespace quillet::launcher {
namespace {

/// A file that is written all the time takes the table's lock only this often.
constexpr std::int64_t kRefreshAfterSeconds = 60;
constexpr std::size_t kLeastRemovedToCompact = 10'000;

struct Place {
    std::string_view folder;
    std::string_view name;
};

Place place_of(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return slash == path.npos ? Place{"", path} : Place{path.substr(0, slash), path.substr(slash + 1)};
}

std::string path_in(std::string_view folder, std::string_view name) {
    return std::string(folder).append(folder.empty() ? "" : "\\").append(name);
}

class Updater {
public:
    Updater(SharedTable& table, FileTree& tree, const WalkProgress& has_room)
        : table_(table), tree_(tree), has_room_(has_room) {}

    void remove(std::string_view path) {
        if (const auto node = table_.own().find_path(path)) remove(*node);
    }

    void touch(std::string_view path, std::uint32_t now) {
        const auto node = table_.own().find_path(path);
        if (node && std::int64_t{now} - at(*node).time > kRefreshAfterSeconds) set_time(*node, now);
    }

    /// Makes the entry's node what the disk says now.
    void look_at(std::string_view path) {
        const auto [folder, name] = place_of(path);
        const auto parent = table_.own().find_path(folder);
        if (!parent || !at(*parent).is_open_folder()) return;
        const auto found = tree_.describe(path);
        if (!found) return;

        const bool is_output = is_target_folder(*found) && holds_build_file(folder);
        const auto entry = is_output ? std::nullopt : index_entry(*found, *parent == kRootNode);
        if (const auto existing = table_.own().find_child(*parent, name)) {
            if (entry && at(*existing).has(kNodeFolder) == found->is_folder) return set_time(*existing, entry->time);
            remove(*existing);
        }
        if (!entry || !has_room_(table_.own().size())) return;
        table_.make_room(1, found->name.size());
        const NodeIndex added =
            table_.write([&](IndexTable& table) { return table.add_child(*parent, found->name, *entry); });
        walk_root(table_, tree_, added, has_room_);
    }

    /// Some names decide by their coming and going whether their neighbours are indexed.
    void look_at_neighbours(std::string_view path) {
        const auto [folder, name] = place_of(path);
        if (name == kCacheTag) walk_again(folder);
        if (is_build_file(name)) look_at_target(folder);
    }

private:
    const IndexNode& at(NodeIndex node) const { return table_.own().nodes()[node]; }

    void remove(NodeIndex node) {
        table_.write([&](IndexTable& table) { table.remove_node(node); });
    }

    void set_time(NodeIndex node, std::uint32_t time) {
        table_.write([&](IndexTable& table) { table.set_time(node, time); });
    }

    bool holds_build_file(std::string_view folder) {
        return std::ranges::any_of(kTargetBuildFiles, [&](std::string_view name) {
            return tree_.describe(path_in(folder, name)).has_value();
        });
    }

    void look_at_target(std::string_view folder) {
        if (!table_.own().find_path(folder) || !tree_.describe(path_in(folder, kTargetFolder))) return;
        // Only a listing tells in which case the name is written.
        for (const DiskEntry& entry : tree_.list(folder)) {
            if (is_target_folder(entry)) look_at(path_in(folder, entry.name));
        }
    }

    void walk_again(std::string_view folder) {
        if (folder.empty()) {
            table_.replace({});
            walk_root(table_, tree_, kRootNode, has_room_);
        } else if (const auto node = table_.own().find_path(folder)) {
            const std::string path = table_.own().node_path(*node);
            remove(*node);
            look_at(path);
        }
    }

    SharedTable& table_;
    FileTree& tree_;
    const WalkProgress& has_room_;
};

}  // namespace

void apply_change(SharedTable& table, FileTree& tree, const ChangeRecord& record, std::uint32_t now_seconds,
                  const WalkProgress& has_room) {
    if (record.path.empty() || !is_indexable_path(record.path)) return;
    const std::string path = record.path.contains('~') ? tree.long_path(record.path) : record.path;

    using enum ChangeRecord::Action;
    Updater updater(table, tree, has_room);
    if (record.action == modified) return updater.touch(path, now_seconds);
    if (record.action == removed || record.action == renamed_from) {
        updater.remove(path);
    } else {
        updater.look_at(path);
    }
    updater.look_at_neighbours(path);
}

void compact_if_worthwhile(SharedTable& table) {
    const IndexTable& current = table.own();
    if (current.removed() > std::max(current.live_entries() / 4, kLeastRemovedToCompact)) {
        table.replace(current.compact_table());
    }
}

}  // namespace quillet::launcher
