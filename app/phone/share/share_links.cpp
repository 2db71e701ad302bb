/*
 * Makes links to shelf pictures and puts them on the clipboard. A request to share first looks for
 * a remembered link to the same state of the file, and only without one is the picture read,
 * uploaded and saved to the list. Loading and saving both drop ended links, so the other commands
 * work on live ones. The page is given ids and never the secrets.
 */
#include "app/phone/share/share_links.hpp"

#include "app/phone/files/file_names.hpp"
#include "app/platform/clipboard.hpp"
#include "app/platform/crypto.hpp"
#include "app/platform/files.hpp"
#include "app/shelf/picture_files.hpp"
#include "app/shelf/picture_png.hpp"
#include "base/encoding.hpp"
#include "base/time.hpp"
#include "base/utf8.hpp"

namespace quillet::phone {
namespace {

/// With less time left, whoever gets the link might not open it in time.
constexpr std::uint64_t kLeastTimeToReuseMs = kMsPerDay;
/// What every browser shows. Any other picture is sent as PNG.
constexpr std::string_view kSentAsTheyAre[] = {"image/png", "image/jpeg", "image/webp", "image/gif"};

// The digest is stored with the link and compared later, so the wording of this text has to stay
// the same. Any change to it would make remembered links stop matching, and their pictures would
// be uploaded again.
std::string state_digest(const Path& path, const FileInfo& info) {
    const auto state = fmt::format("{}|{}|SystemTime {{ intervals: {} }}", path.text(), info.size, info.modified_ticks);
    return hex_text(sha256(state));
}

Result<SharedPicture> read_picture(const Path& path, const FileInfo& info, Log& log) {
    const std::string_view type = mime_type(path);
    if (std::ranges::count(kSentAsTheyAre, type) == 0) {
        std::optional<std::string> png = shelf::picture_to_png(path, log);
        if (!png) return fail("the picture could not be converted");
        return SharedPicture{"image/png", *std::move(png)};
    }
    // Checked before reading, so that a large file gives the error that the page knows. The limit
    // on read_file holds if the file has grown since. A converted PNG is measured in upload
    // instead.
    if (info.size > kMostSharedBytes) return fail(std::string(kTooBig));
    ASSIGN_OR_RETURN(std::string bytes, read_file(path, kMostSharedBytes));
    return SharedPicture{type, std::move(bytes)};
}

}  // namespace

ShareLinks::ShareLinks(const Needs& needs)
    : shelf_(needs.shelf),
      clock_(needs.clock),
      log_(needs.log),
      store_(needs.service_host, needs.https),
      links_(needs.config_dir / "links.dat", link_from_value, "Windows would not seal the links", needs.log) {}

void ShareLinks::register_commands(CommandTable& table) {
    const auto make = [this](const Args& args) { return share_make(args.text("id")); };
    table.on_pool("share_make", make, Reply(fail("failed")));
    table.on_main("share_list", [this] { return share_list(); });
    table.on_task("share_copy", [this](const Args& args) { return share_copy(args.text("id")); });
    table.on_pool(
        "share_delete", [this](const Args& args) { return share_delete(args.text("id")); }, Json(false));
}

Result<void> ShareLinks::share_make(std::string_view shelf_id) {
    const std::optional<Path> path = shelf_.find_shelf_item(shelf_id);
    if (!path || !shelf::is_picture(*path)) return fail("failed");
    const Result<Link> link = link_for(*path);
    if (!link) {
        const std::string& error = link.error().text;
        // These two words go to the page as they are. Every other error is logged here and reaches
        // the page as failed.
        if (error == kTooBig || error == kTooMany) return fail(error);
        log_.write_log("share: {}", error);
        return fail("failed");
    }
    // The link is saved by now, so after a clipboard failure another try finds it and uploads
    // nothing.
    if (!copy_text_task(store_.address_of(*link))) return fail("failed");
    return {};
}

Result<Link> ShareLinks::link_for(const Path& picture) {
    ASSIGN_OR_RETURN(const FileInfo info, file_info(picture));
    const std::string of = state_digest(picture, info);
    const std::uint64_t now_ms = clock_.now_ms();
    for (const Link& link : load_links()) {
        // A link with 23 hours left is passed over, one with 25 hours is handed out again. A file
        // that has changed has another digest and so gets a new link.
        if (link.of == of && link.ends > now_ms + kLeastTimeToReuseMs) return link;
    }

    ASSIGN_OR_RETURN(SharedPicture content, read_picture(picture, info, log_));
    ASSIGN_OR_RETURN(Link link, store_.upload(std::move(content)));
    link.name = lossy_utf8(picture.name());
    link.of = of;
    // Put in front to keep the list newest first, which is also the order in which the search
    // above goes through it.
    RETURN_IF_ERROR(save_links([&](std::vector<Link>& links) { links.insert(links.begin(), link); }));
    return link;
}

Json ShareLinks::share_list() {
    Json views = Json::array();
    for (const Link& link : load_links())
        views.push_back({{"id", link.id}, {"name", link.name}, {"ends", link.ends}});
    return views;
}

bool ShareLinks::share_copy(std::string_view id) {
    const std::optional<Link> link = find(id);
    return link && copy_text_task(store_.address_of(*link));
}

bool ShareLinks::share_delete(std::string_view id) {
    const std::optional<Link> link = find(id);
    if (!link) return false;
    const auto forget = [&](std::vector<Link>& links) {
        std::erase_if(links, [&](const Link& other) { return other.id == id; });
    };
    // Taken down before it is forgotten, because the list holds the password that a deletion
    // needs. If the request fails, the link stays and can be tried again. If only the saving
    // fails, the next try gets a 404, which counts as done.
    Result<void> done = store_.take_down(*link);
    if (done) done = save_links(forget);
    if (!done) log_.write_log("share: {}", done.error().text);
    return done.has_value();
}

// Gives a copy, since the list it searches is gone on return. An ended link is not found, even if
// the file still holds it.
std::optional<Link> ShareLinks::find(std::string_view id) {
    const std::vector<Link> links = load_links();
    const auto found = std::ranges::find(links, id, &Link::id);
    return found == links.end() ? std::nullopt : std::optional(*found);
}

// Drops ended links from the returned list only; they leave the file with the next save.
std::vector<Link> ShareLinks::load_links() {
    std::vector<Link> links = links_.load();
    drop_ended(links);
    return links;
}

// The edit works on the list that change hands it, not on one loaded earlier, so it has to find
// its entry again by id.
Result<void> ShareLinks::save_links(const std::function<void(std::vector<Link>&)>& edit) {
    return links_.change([&](std::vector<Link>& links) {
        drop_ended(links);
        edit(links);
    });
}

void ShareLinks::drop_ended(std::vector<Link>& links) const {
    const std::uint64_t now_ms = clock_.now_ms();
    // A link that ends at this very millisecond has ended.
    std::erase_if(links, [&](const Link& link) { return link.ends <= now_ms; });
}

}  // namespace quillet::phone
