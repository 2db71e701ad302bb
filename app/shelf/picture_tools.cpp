/*
 * Answers the page's commands for one picture, which it names by id. The store turns the id into a
 * path, for shelf items and recent screenshots alike. From there the picture's bytes go out, its
 * words are read, or an edited copy is written beside it, put on the shelf and offered on the
 * clipboard. Failures come back as short words that tell the page what went wrong.
 */
#include "app/shelf/picture_tools.hpp"

#include "app/platform/files.hpp"
#include "app/shelf/file_drop.hpp"
#include "app/shelf/picture_png.hpp"
#include "app/shelf/recognizer.hpp"
#include "base/utf8.hpp"

namespace quillet::shelf {
namespace {

constexpr int kMostNames = 999;

/// As "shot redacted.png", or else "shot redacted 2.png" and so on.
Result<Path> create_beside(const Path& source, const EditedPicture& picture) {
    // Without a parent folder or a stem the loop doesn't run, and the result is the failure at the
    // end.
    const std::optional<Path> folder = source.parent();
    const std::string stem = lossy_utf8(source.stem());
    for (int number = 1; folder && !stem.empty() && number <= kMostNames; ++number) {
        const std::string count = number == 1 ? "" : fmt::format(" {}", number);
        const Path path = *folder / fmt::format("{} {}{}.{}", stem, picture.what, count, picture.kind);
        if (is_directory(path)) continue;
        // Creating the file is itself the test for a free name, so nothing that appears in the
        // meantime is overwritten. A taken name leads to the next number; another error ends the
        // search, as a new number wouldn't help.
        const Result<void> created = create_new_file(path, picture.bytes);
        if (created) return path;
        if (created.error().kind != ErrorKind::already_exists) return fail(created.error());
    }
    return fail("no free name");
}

}  // namespace

void PictureTools::register_commands(CommandTable& table) {
    const Reply stopped = fail("stopped");
    const Reply failed = fail("failed");
    table.on_pool(
        "picture_bytes", [this](const Args& args) { return bytes(args.text("id")); }, stopped);
    table.on_pool(
        "picture_words", [this](const Args& args) { return words(args.text("id")); }, Json());
    table.on_pool(
        "shelf_text", [this](const Args& args) { return copy_text(args.text("id")); }, failed);
    table.on_pool(
        "picture_save", [this](const Args& args) { return save(args); }, stopped);
}

Result<RawBytes> PictureTools::bytes(std::string_view id) {
    const std::optional<Path> path = store_.find_shelf_item(id);
    // The extension is checked before the disk is touched, so other kinds of shelf files never go
    // out through this command.
    if (!path || !is_picture(*path)) return fail("gone");
    ASSIGN_OR_RETURN(const FileInfo info, file_info(*path));
    if (info.is_folder()) return fail("gone");
    // The limit applies to the stored file, before it is read or converted.
    if (info.size > kMostPictureBytes) return fail("size");

    if (is_plain_picture(*path)) {
        ASSIGN_OR_RETURN(std::string stored, read_file(*path, kMostPictureBytes));
        return RawBytes{std::move(stored)};
    }
    std::optional<std::string> png = picture_to_png(*path, log_);
    if (!png) return fail("unreadable");
    return RawBytes{*std::move(png)};
}

std::optional<std::vector<Word>> PictureTools::words(std::string_view id) {
    const std::optional<Path> path = store_.find_shelf_item(id);
    if (!path) return std::nullopt;
    OcrOutcome outcome = recognize_words(*path);
    // A success can still hold nothing, when there is no usable language. The page gets the same
    // empty answer as for a failure, but only the failure is logged.
    if (outcome) return *std::move(outcome);
    log_.write_log("pictures: no words read: {}", outcome.error().text);
    return std::nullopt;
}

Result<std::string> PictureTools::copy_text(std::string_view id) {
    const std::optional<Path> path = store_.find_shelf_item(id);
    if (!path) return fail("failed");
    const OcrOutcome outcome = recognize_words(*path);
    if (!outcome) {
        log_.write_log("shelf: no words read: {}", outcome.error().text);
        return fail("failed");
    }
    // The outer result tells whether reading worked, the inner one whether there was a language to
    // read with.
    if (!*outcome) return fail("language");
    std::string text = text_of_words(**outcome);
    // A picture without text leaves the clipboard as it was, and the empty text is still a
    // success.
    if (!text.empty() && !copy_text_task(text)) return fail("failed");
    return text;
}

Result<std::string> PictureTools::save(const Args& args) {
    const std::optional<std::string_view> body = args.body();
    if (!body) return fail("no picture");
    const std::optional<Path> source = store_.find_shelf_item(args.header("x-id").value_or(""));
    if (!source) return fail("gone");
    // These views point into the request, so `args` must outlive `picture`.
    const EditedPicture picture{args.header("x-what").value_or(""), args.header("x-kind").value_or(""), *body};
    if (!is_fit_to_save(picture)) return fail("not a picture");

    ASSIGN_OR_RETURN(const Path saved, create_beside(*source, picture));
    // From here on the file exists, so trouble with the shelf or the clipboard doesn't turn the
    // save into a failure.
    if (store_.shelf_add({&saved, 1}).empty()) log_.write_log("pictures: saved, but not on the shelf");
    std::ignore = set_clipboard_entries(file_drop_entries({&saved, 1}));
    return std::string(saved.name());
}

}  // namespace quillet::shelf
