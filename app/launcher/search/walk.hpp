#pragma once

#include <functional>

#include "app/launcher/search/drive.hpp"
#include "app/launcher/search/index_table.hpp"

namespace quillet::launcher {

/// Is told the table's size before each folder, and ends the walk by answering false.
using WalkProgress = std::function<bool(std::size_t nodes)>;

/// Lists every open folder from `start` on, breadth first; from the table's last node, that is exactly its subtree.
/// Readers see the table grow folder by folder. On the table's writing thread.
void walk_root(SharedTable& table, FileTree& tree, NodeIndex start, const WalkProgress& progress);

}  // namespace quillet::launcher
