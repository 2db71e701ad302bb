#include "hook/ancestors.hpp"

#include <algorithm>
#include <limits>

namespace quillet::hook {

std::vector<std::uint32_t> ancestors_of(std::uint32_t process_id, const OriginLookup& origin_of) {
    constexpr std::size_t kMaxAncestors = 16;
    std::vector<std::uint32_t> ids;
    std::uint64_t child_created = std::numeric_limits<std::uint64_t>::max();
    while (ids.size() < kMaxAncestors) {
        const std::optional<ProcessOrigin> origin = origin_of(ids.empty() ? process_id : ids.back());
        if (!origin) break;
        if (origin->created > child_created) {
            // Younger than its child: the parent has ended, and its id went to an unrelated process.
            ids.pop_back();
            break;
        }
        const std::uint32_t parent = origin->parent_id;
        if (parent == 0 || parent == process_id || std::ranges::find(ids, parent) != ids.end()) break;
        ids.push_back(parent);
        child_created = origin->created;
    }
    return ids;
}

}  // namespace quillet::hook
