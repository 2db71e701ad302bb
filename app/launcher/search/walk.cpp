#include "app/launcher/search/walk.hpp"

#include <algorithm>

#include "app/launcher/search/index_rules.hpp"

namespace quillet::launcher {
namespace {

struct Child {
    std::string_view name;
    IndexEntry entry;
};

std::vector<Child> children_to_index(const std::vector<DiskEntry>& listing, bool in_root) {
    const bool builds = std::ranges::any_of(listing, is_build_file, &DiskEntry::name);
    std::vector<Child> children;
    for (const DiskEntry& listed : listing) {
        if (builds && is_target_folder(listed)) continue;
        if (const auto entry = index_entry(listed, in_root)) children.push_back({listed.name, *entry});
    }
    return children;
}

void list_into(SharedTable& shared, FileTree& tree, NodeIndex folder) {
    const std::vector<DiskEntry> listing = tree.list(shared.own().node_path(folder));
    if (std::ranges::find(listing, kCacheTag, &DiskEntry::name) != listing.end()) {
        return shared.write([&](IndexTable& table) { table.close_folder(folder); });
    }
    const std::vector<Child> children = children_to_index(listing, folder == kRootNode);
    if (children.empty()) return;
    std::size_t name_bytes = 0;
    for (const Child& child : children)
        name_bytes += child.name.size();
    shared.make_room(children.size(), name_bytes);
    shared.write([&](IndexTable& table) {
        const auto first = static_cast<NodeIndex>(table.size());
        for (const Child& child : children)
            table.insert_node(folder, child.name, child.entry);
        table.close_children(folder, first);
    });
}

}  // namespace

void walk_root(SharedTable& table, FileTree& tree, NodeIndex start, const WalkProgress& progress) {
    for (NodeIndex next = start; next < table.own().size(); ++next) {
        if (!table.own().nodes()[next].is_open_folder()) continue;
        if (!progress(table.own().size())) return;
        list_into(table, tree, next);
    }
}

}  // namespace quillet::launcher
