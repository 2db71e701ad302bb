/*
 * Collects what the page shows: a row for each shelf item, and one for each of the newest pictures
 * in the screenshots folder. Rows are made from the path and the file's record, without reading
 * its contents. The store is then given the same screenshot paths, so that later commands can find
 * them by the ids in the rows.
 */
#include "app/shelf/listing.hpp"

#include <algorithm>

#include "app/platform/files.hpp"
#include "app/shelf/picture_files.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

constexpr std::size_t kMostShots = 6;

/// The folder's own record of the times is enough to choose among thousands of files without opening one.
std::vector<Path> newest_pictures(const Path& folder) {
    // A folder that can't be listed counts as empty, so the shelf's own files are still shown.
    std::vector<FolderEntry> entries = list_folder(folder).value_or(std::vector<FolderEntry>());
    std::erase_if(entries, [](const FolderEntry& entry) {
        return entry.info.is_folder() || entry.info.is_link || !is_picture(Path(entry.name));
    });
    // Newest first; for equal times the name decides, so the order doesn't change from one call to
    // the next.
    std::ranges::sort(entries, std::greater(),
                      [](const FolderEntry& entry) { return std::tie(entry.info.modified_ticks, entry.name); });
    entries.resize(std::min(entries.size(), kMostShots));

    std::vector<Path> paths;
    for (const FolderEntry& entry : entries)
        paths.push_back(folder / entry.name);
    return paths;
}

/// Without `at`, the row has the time of the file's last change.
Json shelf_row(const Path& path, std::optional<std::uint64_t> at) {
    // A file that isn't found still gets a row, with size 0 and `missing` set, and its kind then
    // comes from the extension alone.
    const Result<FileInfo> found = file_info(path);
    const FileInfo info = found.value_or(FileInfo());
    const char* const file_kind = is_picture(path) ? "picture" : "file";
    return {
        {"id", shelf_item_id(path)},
        {"name", lossy_utf8(path.name().empty() ? path.text() : path.name())},
        {"kind", info.is_folder() ? "folder" : file_kind},
        {"size", info.is_folder() ? 0 : info.size},
        {"at", at.value_or(info.modified_ms())},
        {"missing", !found},
    };
}

}  // namespace

Json shelf_list(ShelfStore& store, const std::optional<Path>& screenshots_folder) {
    std::vector<Path> newest = screenshots_folder ? newest_pictures(*screenshots_folder) : std::vector<Path>();
    Json files = Json::array();
    for (const Item& item : store.items())
        files.push_back(shelf_row(item.path, item.at));
    Json shots = Json::array();
    for (const Path& path : newest)
        shots.push_back(shelf_row(path, std::nullopt));
    // This comes after the rows are built because it moves the paths away.
    store.set_recent_shots(std::move(newest));
    return {{"files", std::move(files)}, {"shots", std::move(shots)}};
}

}  // namespace quillet::shelf
