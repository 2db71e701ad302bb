/*
 * Keeps the shelf's list in memory and in a JSON file, and resolves ids to paths. The list is read
 * on first use by `load_shelf`, which hands out the locked cache; changes are made and saved under
 * that lock. Files from the temporary folder are first copied into the shelf's own folder, and
 * such copies are deleted when their entry goes. Recent screenshots are kept apart under a lock of
 * their own, and are not saved.
 */
#include "app/shelf/shelf_store.hpp"

#include <algorithm>
#include <ranges>

#include "app/platform/files.hpp"
#include "app/platform/security.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

constexpr std::uint64_t kMostComparedBytes = 32 * 1024 * 1024;
constexpr std::uint64_t kMostRangeBytes = 4 * 1024 * 1024;

bool are_identical_files(const Path& one, const Path& other) {
    const auto is_plain_file = [](const Result<FileInfo>& info) {
        return info && !info->is_folder() && !info->is_link;
    };
    const Result<FileInfo> first = link_info(one);
    const Result<FileInfo> second = link_info(other);
    // Files of different sizes are told apart here without reading either. Links and folders never
    // count as identical.
    if (!is_plain_file(first) || !is_plain_file(second) || first->size != second->size) return false;
    const Result<std::string> bytes = read_file(one, kMostComparedBytes);
    return bytes && bytes == read_file(other, kMostComparedBytes);
}

/// "report (2).pdf".
std::string numbered_name(const Path& path, unsigned number) {
    // What follows the stem is the extension with its dot, so the number goes between the two.
    return fmt::format("{} ({}){}", path.stem(), number, path.name().substr(path.stem().size()));
}

// Ids are not stored but computed from each path, so a search hashes the items until it finds a
// match.
auto find_item(std::vector<Item>& items, std::string_view id) {
    return std::ranges::find(items, id, [](const Item& item) { return shelf_item_id(item.path); });
}

}  // namespace

ShelfStore::ShelfStore(const Folders& folders, Path temp_folder, const Clock& clock, Log& log)
    : folders_(folders),
      temp_folder_(std::move(temp_folder)),
      clock_(clock),
      log_(log),
      file_(folders.config_dir() / "shelf.json", log) {}

std::vector<std::string> ShelfStore::shelf_add(std::span<const Path> paths) {
    const auto now = static_cast<std::uint64_t>(clock_.now_ms());
    std::vector<Item> accepted;
    std::vector<std::string> ids;
    for (const Path& path : paths) {
        // The limit counts accepted paths; those that were refused don't use up a place.
        if (accepted.size() == kMostItems) break;
        // This may copy a whole file, and so runs before the list is locked.
        if (std::optional<Path> stored = path_to_store(path)) {
            ids.push_back(shelf_item_id(*stored));
            accepted.push_back({*std::move(stored), now});
        }
    }
    if (accepted.empty()) return ids;

    const auto shelf = load_shelf();
    put_in_front(shelf->items, accepted);
    // The oldest entries are at the back. Their own copies are deleted before the entry is
    // dropped, while the path is still known.
    for (; shelf->items.size() > kMostItems; shelf->items.pop_back())
        remove_own_shelf_file(shelf->items.back().path);
    save_shelf(shelf->items);
    return ids;
}

void ShelfStore::shelf_remove(std::string_view id) {
    const auto shelf = load_shelf();
    const auto item = find_item(shelf->items, id);
    if (item == shelf->items.end()) return;
    // Must come before the erase, which ends the life of `item`.
    remove_own_shelf_file(item->path);
    shelf->items.erase(item);
    save_shelf(shelf->items);
}

std::vector<Item> ShelfStore::items() {
    return load_shelf()->items;
}

std::optional<Path> ShelfStore::find_shelf_item(std::string_view id) {
    {
        // The block releases the list before the screenshots are locked, so the two locks are
        // never held together here.
        const auto shelf = load_shelf();
        if (const auto item = find_item(shelf->items, id); item != shelf->items.end()) return item->path;
    }
    const auto shots = recent_shots_.lock();
    if (const auto shot = std::ranges::find(*shots, id, shelf_item_id); shot != shots->end()) return *shot;
    return std::nullopt;
}

std::vector<Path> ShelfStore::shelf_files(std::span<const std::string> ids) {
    std::vector<Path> files;
    // Files come in the order of the ids, and ids after the first 40 are ignored.
    for (const std::string& id : ids | std::views::take(kMostItems)) {
        if (std::optional<Path> path = find_shelf_item(id); path && exists(*path)) files.push_back(*std::move(path));
    }
    return files;
}

Result<std::string> ShelfStore::read_shelf_range(std::string_view id, std::uint64_t from, std::uint64_t length) {
    const std::optional<Path> path = find_shelf_item(id);
    if (!path) return fail("gone", ErrorKind::not_found);
    ASSIGN_OR_RETURN(const File file, File::open(*path));
    // The caller may get less than it asked for: a request for 10 MiB is cut to 4 MiB, and the
    // rest needs further calls with a higher `from`.
    return file.read_at(from, std::min(length, kMostRangeBytes));
}

Guarded<ShelfStore::Cache>::Locked<ShelfStore::Cache> ShelfStore::load_shelf() {
    auto shelf = cache_.lock();
    if (shelf->loaded) return shelf;
    const auto stored = file_.read();
    // Another program may hold the file for a moment, so the next use tries again.
    if (!stored) return shelf;

    // While the file can't be read, new items gather in the cache. They are taken out here and put
    // in front of the stored ones: with C in the cache and A, B in the file, the list becomes C,
    // A, B. A file that doesn't exist yet gives an empty list.
    const std::vector<Item> added = std::exchange(shelf->items, *stored ? understand(**stored) : std::vector<Item>());
    shelf->loaded = true;
    put_in_front(shelf->items, added);
    if (!added.empty()) save_shelf(shelf->items);
    return shelf;
}

// Damaged text is kept under another name before the shelf starts empty, because the next save
// replaces the file.
std::vector<Item> ShelfStore::understand(std::string_view stored) {
    if (auto items = read_items(stored)) return *std::move(items);
    if (const Result<Path> copy = file_.set_aside(stored)) {
        log_.write_log("shelf: {} is damaged, and was kept as {}", file_.path().name(), copy->text());
    } else {
        log_.write_log("shelf: {} is damaged, and could not be kept: {}", file_.path().name(), copy.error().text);
    }
    return {};
}

void ShelfStore::save_shelf(std::span<const Item> items) {
    if (const Result<void> saved = file_.write(write_items(items)); !saved) {
        log_.write_log("shelf: not saved: {}", saved.error().text);
    }
}

std::optional<Path> ShelfStore::path_to_store(const Path& path) const {
    // A relative path would depend on the current folder, and the path must be valid UTF-8 to be
    // written as JSON.
    if (!path.is_absolute() || !is_valid_utf8(path.text())) return std::nullopt;
    const Result<FileInfo> info = file_info(path);
    if (!info) return std::nullopt;
    // Folders are stored as they are, even in the temporary folder; only files there are copied.
    if (info->is_folder() || !path_within(path, temp_folder_)) return path;

    // A mail program or an archive's viewer deletes what it put there as soon as it closes.
    Result<Path> copy = own_copy(path);
    if (!copy || !is_valid_utf8(copy->text())) return std::nullopt;
    return *std::move(copy);
}

Result<Path> ShelfStore::own_copy(const Path& source) const {
    const Path folder = folders_.shelf_dir();
    RETURN_IF_ERROR(make_private_dir(folders_.dot_dir()));
    RETURN_IF_ERROR(create_folders(folder));

    Path copy = folder / source.name();
    // Dropping the same file again reuses the first copy. Only the name without a number is
    // compared.
    if (are_identical_files(source, copy)) return copy;
    for (unsigned number = 2;; ++number) {
        if (!is_directory(copy)) {
            // `IfExists::fail` keeps an existing file from being overwritten. A taken name leads
            // to the next one, `report (2).pdf` after `report.pdf`; any other error must end the
            // loop, which has no limit of its own.
            const Result<void> copied = copy_file(source, copy, IfExists::fail);
            if (copied) return copy;
            if (copied.error().kind != ErrorKind::already_exists) return fail(copied.error());
        }
        copy = folder / numbered_name(source, number);
    }
}

void ShelfStore::remove_own_shelf_file(const Path& path) const {
    // Entries usually point to the user's own files, which must survive their removal from the
    // shelf. Only files inside the shelf's folders are deleted.
    if (path_within(path, folders_.shelf_dir()) || path_within(path, folders_.local_data_dir() / "shelf")) {
        std::ignore = remove_file(path);
    }
}

}  // namespace quillet::shelf
