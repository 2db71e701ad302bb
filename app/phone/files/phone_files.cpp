/*
 * Connects the page's commands to the incoming files, the shelf and the clipboard. An arriving
 * file goes through begin, any number of parts and end, and is put on the shelf once it has its
 * final name. In the other direction, the page asks about a shelf item by its id and then reads it
 * range by range.
 */
#include "app/phone/files/phone_files.hpp"

#include <knownfolders.h>

#include "app/phone/files/file_names.hpp"
#include "app/platform/clipboard.hpp"
#include "app/platform/files.hpp"
#include "app/platform/shell_items.hpp"
#include "base/utf8.hpp"

namespace quillet::phone {

PhoneFiles::PhoneFiles(shelf::ShelfStore& shelf, const Clock& clock, Log& log)
    : shelf_(shelf), log_(log), incoming_([] { return known_folder(FOLDERID_Downloads); }, clock) {}

void PhoneFiles::register_commands(CommandTable& table) {
    // The handlers keep a plain pointer to this object, so it must outlive every call that the
    // table makes to them.
    const auto begin = [this](const Args& args) {
        const std::string& name = args.text("name");
        return incoming_.begin(name, args.uint64("size"));
    };
    const auto end = [this](const Args& args) {
        const std::string& token = args.text("token");
        return finish(token, args.flag("whole"));
    };
    const auto copy_text = [](const Args& args) { return copy_text_task(args.text("text")); };
    const auto read_part = [this](const Args& args) { return shelf_part(args); };

    table.on_pool("phone_file_begin", begin, Reply(fail("stopped")));
    // The page sends one part at a time, so the writes take up one worker at most.
    table.on_task("phone_file_part", [this](const Args& args) { return receive_part(args); });
    table.on_pool("phone_file_end", end, Reply(Json()));
    table.on_pool("phone_text", copy_text, Reply(Json(false)));
    table.on_pool(
        "shelf_about", [this](const Args& args) { return shelf_about(args.text("id")); }, Json());
    table.on_pool("shelf_part", read_part, Reply(fail("stopped")));
}

Result<void> PhoneFiles::receive_part(const Args& args) {
    // The chunk takes up the whole request body, which is why the token comes in a header. A
    // request without a body is refused before the file is touched.
    const std::optional<std::string_view> chunk = args.body();
    if (!chunk) return fail("no bytes");
    return incoming_.append(args.header("x-token").value_or(""), *chunk);
}

std::optional<std::string> PhoneFiles::finish(std::string_view token, bool whole) {
    const std::optional<Path> path = incoming_.end(token, whole);
    if (!path) return std::nullopt;
    // The shelf takes a run of paths, here a pointer to one path and a count of 1. This must
    // follow the rename in end, since the temporary path no longer exists.
    shelf_.shelf_add({&*path, 1});
    log_.write_log("phone: a file arrived");
    // This can differ from the name that the phone sent, as in "photo (2).jpg", so the page is
    // told the one in use.
    return std::string(path->name());
}

// An unknown id, a file that can no longer be examined and a folder all give null, so the page
// cannot tell them apart.
Json PhoneFiles::shelf_about(std::string_view id) {
    const std::optional<Path> path = shelf_.find_shelf_item(id);
    if (!path) return nullptr;
    const Result<FileInfo> info = file_info(*path);
    if (!info || info->is_folder()) return nullptr;
    return {{"name", lossy_utf8(path->name())}, {"size", info->size}, {"type", mime_type(*path)}};
}

// No read position is kept between calls: the page names the offset and the length each time.
Result<RawBytes> PhoneFiles::shelf_part(const Args& args) {
    const std::string& id = args.text("id");
    const std::uint64_t from = args.uint64("from");
    const std::uint64_t length = args.uint64("length");
    ASSIGN_OR_RETURN(std::string bytes, shelf_.read_shelf_range(id, from, length));
    return RawBytes{std::move(bytes)};
}

}  // namespace quillet::phone
