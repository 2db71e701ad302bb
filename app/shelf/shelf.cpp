/*
 * Connects the shelf's commands to the store and to the ways in which files leave it. Each command
 * turns ids into paths through the store, then makes a thumbnail, fills the clipboard, opens the
 * folder, pastes into a session or starts a drag. Work that can block is sent to the pool. Drops
 * and drags report their end by an event, since their callers don't wait for it.
 */
#include "app/shelf/shelf.hpp"

#include <windows.h>

#include <shlobj.h>

#include "app/platform/environment.hpp"
#include "app/platform/files.hpp"
#include "app/platform/png.hpp"
#include "app/platform/shell_items.hpp"
#include "app/platform/shell_launch.hpp"
#include "app/shelf/file_drop.hpp"
#include "app/shelf/listing.hpp"
#include "app/shelf/paste_text.hpp"

namespace quillet::shelf {
namespace {

constexpr SIZE kThumbnailBox{344, 208};
constexpr std::uint64_t kMostThumbnailPixels = 16'000'000;

}  // namespace

Shelf::Shelf(const Folders& folders, const Clock& clock, bridge::Paster& paster, DragOut drag_out, TaskRuntime& runtime,
             Events& events, Log& log)
    : store_(folders, temp_dir(), clock, log),
      paster_(paster),
      drag_out_(std::move(drag_out)),
      runtime_(runtime),
      events_(events),
      log_(log) {}

void Shelf::register_commands(CommandTable& table) {
    // The screenshots folder is looked up for each list, so a folder that the user moves is found
    // without a restart.
    table.on_pool("shelf_list", [this] { return shelf_list(store_, known_folder(FOLDERID_Screenshots)); });
    table.on_pool(
        "shelf_thumb", [this](const Args& args) { return thumbnail(args.text("id")); }, Json());
    table.on_pool(
        "shelf_keep", [this](const Args& args) { keep(args.text("id")); }, Json());
    table.on_main("shelf_remove", [this](const Args& args) { store_.shelf_remove(args.text("id")); });
    table.on_pool(
        "shelf_copy", [this](const Args& args) { return copy(args.texts("ids")); }, Json(false));
    table.on_pool(
        "shelf_show", [this](const Args& args) { return show(args.text("id")); }, Json(false));
    table.on_pool(
        "shelf_send", [this](const Args& args) { return send(args); }, Json("failed"));
    table.on_main("shelf_drag", [this](const Args& args) { start_drag(args.texts("ids")); });
}

void Shelf::files_dropped(std::vector<Path> paths) {
    // The task owns the paths but only borrows this object, which must therefore outlive the
    // runtime's pending tasks.
    runtime_.post_blocking(
        [this, paths = std::move(paths)] { events_.emit_to_island("shelf-dropped", store_.shelf_add(paths)); });
}

std::optional<std::string> Shelf::thumbnail(std::string_view id) {
    const std::optional<Path> path = store_.find_shelf_item(id);
    // Folders and missing files have no thumbnail.
    if (!path || !is_file(*path)) return std::nullopt;
    // With `SIIGBF_THUMBNAILONLY` the shell fails instead of giving the icon of the file type.
    // `SIIGBF_BIGGERSIZEOK` lets it return a larger picture than asked for, which is why the
    // result is shrunk below.
    const auto picture = shell_item_picture(shell_path(*path).text(), kThumbnailBox,
                                            SIIGBF_BIGGERSIZEOK | SIIGBF_THUMBNAILONLY, kMostThumbnailPixels);
    if (!picture) return std::nullopt;
    return png_data_url(shrink_rgba(*picture, kThumbnailBox.cx, kThumbnailBox.cy));
}

void Shelf::keep(std::string_view id) {
    // The id may be that of a recent screenshot, which becomes a shelf item this way. An item
    // already on the shelf moves to the front with a new time.
    if (const std::optional<Path> path = store_.find_shelf_item(id)) store_.shelf_add({&*path, 1});
}

bool Shelf::copy(std::span<const std::string> ids) {
    // Files that no longer exist are left out, so a copy can succeed with fewer files than ids.
    const std::vector<Path> files = store_.shelf_files(ids);
    return !files.empty() && set_clipboard_entries(file_drop_entries(files)) == ClipboardWrite::done;
}

bool Shelf::show(std::string_view id) {
    const std::optional<Path> path = store_.find_shelf_item(id);
    return path && exists(*path) && show_in_folder(*path);
}

std::string_view Shelf::send(const Args& args) {
    const std::vector<std::string> ids = args.texts("ids");
    const std::string& agent = args.text("agent");
    const std::string& session_id = args.text("sessionId");
    const std::string& folder = args.text("cwd");

    const std::vector<Path> files = store_.shelf_files(ids);
    if (files.empty()) return paste_word(bridge::PasteOutcome::failed);
    // The paster gets the files in two forms, as a file drop and as quoted paths in plain text.
    const std::string_view word = paste_word(paster_.paste_into_session(
        agent, session_id, folder, file_drop_entries(files), text_clipboard_entries(paste_text(files))));
    log_.write_log("shelf: {} file(s) to a session: {}", files.size(), word);
    return word;
}

void Shelf::start_drag(std::span<const std::string> ids) {
    std::vector<Path> files = store_.shelf_files(ids);
    if (files.empty()) {
        // The page still gets its end event when none of the files is left, so it isn't kept
        // waiting.
        events_.emit_to_island("shelf-drag-done", false);
    } else if (!dragging_.exchange(true)) {
        runtime_.post_blocking([this, files = std::move(files)] { drag(files); });
    }
}

void Shelf::drag(std::span<const Path> files) {
    const Result<bool> outcome = drag_out_(files);
    if (!outcome) log_.write_log("shelf: drag: {}", outcome.error().text);
    const bool dropped = outcome.value_or(false);
    // Cleared before the event goes out: a page that starts the next drag as soon as it hears of
    // the end would otherwise be turned away.
    dragging_ = false;
    log_.write_log("shelf: {} file(s) dragged out, dropped: {}", files.size(), dropped);
    events_.emit_to_island("shelf-drag-done", dropped);
}

}  // namespace quillet::shelf
