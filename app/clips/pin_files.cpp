/*
 * Moves pins between the history and a folder that holds one list and the pictures it names.
 * Loading reads the list as a whole, while `load_picture` fetches a single picture by the name in
 * its record. Saving writes missing pictures, then the list, and then deletes what the list does
 * not name. In that order, a save that stops halfway leaves a list whose pictures have not been
 * deleted.
 */
#include "app/clips/pin_files.hpp"

#include <algorithm>

#include "app/clips/transfer.hpp"
#include "app/platform/files.hpp"
#include "app/platform/local_time.hpp"
#include "app/platform/png_facts.hpp"
#include "app/platform/security.hpp"
#include "base/text.hpp"

namespace quillet::clips {
namespace {

constexpr std::string_view kListName = "pinned.json";
constexpr std::string_view kTemporaryListName = "pinned.json.tmp";

}  // namespace

Result<std::vector<Saved>> PinFiles::load_pins() const {
    const Result<std::string> bytes = read_file(clips_folder() / kListName);
    // No list yet means no pins. Other read errors are passed on, since an empty answer would let
    // the next save delete the pictures of pins that merely could not be read.
    if (!bytes && bytes.error().kind == ErrorKind::not_found) return {};
    if (!bytes) return fail(bytes.error());

    Result<std::vector<Saved>> records = read_saved(*bytes);
    if (!records) {
        ASSIGN_OR_RETURN(const Path kept, set_aside());
        log_.write_log("clipboard: {} is damaged, and is kept with its pictures in {}", kListName, kept.text());
        return {};
    }
    if (records->size() > kMaxPins) records->resize(kMaxPins);
    return records;
}

Result<Path> PinFiles::set_aside() const {
    const Path kept = config_dir_ / fmt::format("clips.corrupt-{}", file_stamp(local_now()));
    // A folder already set aside under the same stamp is not overwritten. The error then goes up
    // through `load_pins`, and the damaged list stays where it is.
    RETURN_IF_ERROR(rename_file(clips_folder(), kept, IfExists::fail));
    return kept;
}

Result<ClipEntry> PinFiles::load_picture(std::string_view file) const {
    const Path path = clips_folder() / file;
    ASSIGN_OR_RETURN(const FileInfo info, file_info(path));
    if (!is_file(path) || info.size > kMaxPictureBytes) return fail("it is no picture", ErrorKind::not_found);
    // The limit is given again because the file may have grown since its size was read.
    ASSIGN_OR_RETURN(std::string png, read_file(path, kMaxPictureBytes));

    // Decoding fifty large pictures takes many seconds, and a file of our own tells all that the list needs.
    const std::optional<std::uint64_t> hash = hash_in_file_name(file);
    const std::optional<PngSize> size = png_size(png);
    // The product is taken in 64 bits: sides of 70,000 give 4,900,000,000, which 32 bits can't
    // hold. A name of another form, an unreadable size or too many pixels leads to the full
    // decoding below.
    if (hash && size && std::uint64_t{size->width} * size->height <= kMaxPixels) {
        return picture_clip(std::move(png), size->width, size->height, *hash);
    }
    const std::optional<Pixels> pixels = decode_png(png);
    if (!pixels) return fail("it is no picture", ErrorKind::not_found);
    return picture_clip(std::move(png), *pixels);
}

Result<void> PinFiles::save_pins(const History& history) const {
    RETURN_IF_ERROR(make_private_dir(config_dir_));
    RETURN_IF_ERROR(make_private_dir(clips_folder()));
    std::vector<Saved> records;
    for (const ClipEntry& clip : history) {
        if (!clip.pinned || clip.kind == ClipKind::secret) continue;
        records.push_back(clip_to_saved(clip));
        const Path picture = clips_folder() / records.back().file;
        // The name is built from time and hash, so a file that is already there is not written
        // again. An unread picture has no `png` to write, but its record still names its file,
        // which spares it from `delete_others`.
        if (clip.png && !exists(picture)) RETURN_IF_ERROR(write_atomically(picture, *clip.png));
    }
    RETURN_IF_ERROR(
        write_atomically(clips_folder() / kListName, write_saved(records), clips_folder() / kTemporaryListName));
    // Only after the new list is in place: had the write failed, the old list would still need
    // these files.
    delete_others(records);
    return {};
}

void PinFiles::delete_others(const std::vector<Saved>& kept) const {
    // A folder that can't be listed counts as empty, and a file that can't be removed stays until
    // a later save. Names are compared without case, as Windows does by default.
    for (const FolderEntry& entry : list_folder(clips_folder()).value_or(std::vector<FolderEntry>())) {
        const auto names_it = [&](const Saved& saved) { return equals_ignore_case(saved.file, entry.name); };
        if (equals_ignore_case(entry.name, kListName) || std::ranges::any_of(kept, names_it)) continue;
        std::ignore = remove_file(clips_folder() / entry.name);
    }
}

}  // namespace quillet::clips
