#pragma once

#include <cstdint>

#include "app/launcher/search/drive.hpp"
#include "app/launcher/search/index_table.hpp"
#include "app/launcher/search/walk.hpp"

namespace quillet::launcher {

/// Brings the table in line with one change. The disk may have moved on since: once all its records are applied, the
/// table holds what a new walk would find. `has_room` is asked before anything is added. On the table's writing thread.
void apply_change(SharedTable& table, FileTree& tree, const ChangeRecord& record, std::uint32_t now_seconds,
                  const WalkProgress& has_room);

/// Rebuilds the table when enough of it is removed nodes.
void compact_if_worthwhile(SharedTable& table);

}  // namespace quillet::launcher
