#pragma once

#include <map>
#include <set>
#include <string>

#include "app/launcher/search/walk.hpp"
#include "base/unicode.hpp"

namespace quillet::launcher {

/// A drive in memory that ignores case, and reports its changes as Windows would.
class MadeUpTree final : public FileTree {
public:
    using enum ChangeRecord::Action;

    /// A path that ends in a backslash is a folder's. Missing folders above it are made too.
    void create(std::string path, DiskEntry entry = {}) {
        entry.is_folder = path.ends_with('\\');
        if (entry.is_folder) path.pop_back();
        if (path.empty() || describe(path)) return;
        create(folder_of(path) + "\\");
        entry.name = name_of(path);
        entries_[to_lower(path)] = entry;
        records_.push_back({added, path});
    }

    void remove(const std::string& path) {
        take_subtree(path);
        records_.push_back({removed, path});
    }

    void rename(const std::string& from, const std::string& to) {
        for (auto& [tail, entry] : take_subtree(from)) {
            if (tail.empty()) entry.name = name_of(to);
            entries_[to_lower(to) + tail] = entry;
        }
        records_.push_back({renamed_from, from});
        records_.push_back({renamed_to, to});
    }

    [[nodiscard]] std::vector<ChangeRecord> take_records() { return std::exchange(records_, {}); }

    std::vector<DiskEntry> list(std::string_view folder) override {
        const std::string prefix = folder.empty() ? "" : to_lower(folder) + "\\";
        std::vector<DiskEntry> found;
        for (auto at = entries_.lower_bound(prefix); at != entries_.end() && at->first.starts_with(prefix); ++at) {
            if (at->first.find('\\', prefix.size()) == std::string::npos) found.push_back(at->second);
        }
        return found;
    }

    std::optional<DiskEntry> describe(std::string_view path) override {
        const auto found = entries_.find(to_lower(path));
        if (found == entries_.end()) return std::nullopt;
        DiskEntry entry = found->second;
        entry.name = name_of(path);
        return entry;
    }

    std::string long_path(std::string_view path) override {
        const auto found = short_names.find(std::string(path));
        return found == short_names.end() ? std::string(path) : found->second;
    }

    std::map<std::string, std::string> short_names;

private:
    static std::string name_of(std::string_view path) { return std::string(path.substr(path.rfind('\\') + 1)); }
    static std::string folder_of(const std::string& path) {
        return path.contains('\\') ? path.substr(0, path.rfind('\\')) : "";
    }

    /// By what follows `path` in their keys.
    std::map<std::string, DiskEntry> take_subtree(const std::string& path) {
        const std::string top = to_lower(path);
        std::map<std::string, DiskEntry> taken;
        std::erase_if(entries_, [&](const auto& item) {
            const bool inside = item.first == top || item.first.starts_with(top + "\\");
            if (inside) taken[item.first.substr(top.size())] = item.second;
            return inside;
        });
        return taken;
    }

    std::map<std::string, DiskEntry> entries_;
    std::vector<ChangeRecord> records_;
};

inline bool unlimited(std::size_t) {
    return true;
}

/// Every live path, a folder's with a backslash at its end.
inline std::set<std::string> paths_in(const SharedTable& shared) {
    const IndexTable& table = shared.own();
    std::set<std::string> paths;
    for (NodeIndex index = 1; index < table.size(); ++index) {
        const IndexNode& node = table.nodes()[index];
        if (!node.has(kNodeRemoved)) paths.insert(table.node_path(index) + (node.has(kNodeFolder) ? "\\" : ""));
    }
    return paths;
}

}  // namespace quillet::launcher
