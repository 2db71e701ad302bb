#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/folders.hpp"
#include "app/core/store_file.hpp"
#include "app/shelf/items.hpp"
#include "base/clock.hpp"
#include "base/guarded.hpp"

namespace quillet::shelf {

/// The files and folders that the user keeps at hand, newest first, and the way from an id to a path. They stay where
/// they are; only a temporary file is copied, and such a copy is deleted when its entry goes.
///
/// shelf.json is read on first use and written after every change. Any thread; every call may block on the disk.
class ShelfStore {
public:
    ShelfStore(const Folders& folders, Path temp_folder, const Clock& clock, Log& log);

    /// Puts the paths in front and gives their ids, leaving out what is not absolute or cannot be read.
    std::vector<std::string> shelf_add(std::span<const Path> paths);

    void shelf_remove(std::string_view id);

    [[nodiscard]] std::vector<Item> items();

    /// An entry of the shelf, or else one of the screenshots that were last listed.
    [[nodiscard]] std::optional<Path> find_shelf_item(std::string_view id);

    /// The same for several ids, without what is unknown or gone from the disk.
    [[nodiscard]] std::vector<Path> shelf_files(std::span<const std::string> ids);

    /// At most 4 MiB, and nothing past the file's end. An unknown id fails with "gone".
    [[nodiscard]] Result<std::string> read_shelf_range(std::string_view id, std::uint64_t from, std::uint64_t length);

    void set_recent_shots(std::vector<Path> paths) { recent_shots_.set(std::move(paths)); }

private:
    struct Cache {
        std::vector<Item> items;
        /// Until the file could be read, `items` holds only what was added in this run.
        bool loaded = false;
    };

    [[nodiscard]] Guarded<Cache>::Locked<Cache> load_shelf();
    [[nodiscard]] std::vector<Item> understand(std::string_view stored);
    void save_shelf(std::span<const Item> items);

    [[nodiscard]] std::optional<Path> path_to_store(const Path& path) const;
    [[nodiscard]] Result<Path> own_copy(const Path& source) const;
    void remove_own_shelf_file(const Path& path) const;

    const Folders folders_;
    const Path temp_folder_;
    const Clock& clock_;
    Log& log_;
    StoreFile file_;
    Guarded<Cache> cache_;
    Guarded<std::vector<Path>> recent_shots_;
};

}  // namespace quillet::shelf
