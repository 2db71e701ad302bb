#include "app/clips/clips.hpp"

#include "app/clips/transfer.hpp"
#include "app/platform/png.hpp"
#include "base/text.hpp"

namespace quillet::clips {
namespace {

constexpr std::uint32_t kThumbWidth = 640;
constexpr std::uint32_t kThumbHeight = 240;

std::optional<ClipId> parse_clip_id(const Args& args) {
    return parse_integer<ClipId>(args.text("id"));
}

std::optional<std::string> clip_thumb(const std::optional<ClipEntry>& clip) {
    const std::optional<Pixels> pixels = clip && clip->png ? decode_png(*clip->png) : std::nullopt;
    if (!pixels) return std::nullopt;
    return png_data_url(shrink_rgba(*pixels, kThumbWidth, kThumbHeight));
}

std::optional<std::string> clip_reveal(const std::optional<ClipEntry>& clip) {
    if (!clip) return std::nullopt;
    return std::string(clip_preview(*clip));
}

std::optional<std::string> clip_text(std::optional<ClipEntry> clip) {
    if (!clip || clip->kind == ClipKind::picture || clip->kind == ClipKind::secret) return std::nullopt;
    return std::move(clip->text);
}

bool clip_copy(const std::optional<ClipEntry>& clip) {
    return clip && put_clip(*clip);
}

}  // namespace

Clips::Clips(const Folders& folders, const Clock& clock, Events& events, Log& log)
    : store_(folders.config_dir(), clock, events, log), capture_(store_, log) {}

void Clips::register_commands(CommandTable& table) {
    table.on_main("clips_list", [this](const Args& args) { return store_.rows(args.text("query")); });
    table.on_pool(
        "clip_thumb", [this](const Args& args) { return clip_thumb(clip_named_by(args)); }, Json());
    table.on_main("clip_reveal", [this](const Args& args) { return clip_reveal(clip_named_by(args)); });
    table.on_pool(
        "clip_copy", [this](const Args& args) { return clip_copy(clip_named_by(args)); }, Json(false));
    table.on_main("clip_text", [this](const Args& args) { return clip_text(clip_named_by(args)); });
    table.on_main("clip_pin", [this](const Args& args) {
        const std::optional<ClipId> id = parse_clip_id(args);
        const bool on = args.flag("on");
        return id && store_.pin(*id, on);
    });
    table.on_main("clip_remove", [this](const Args& args) {
        if (const std::optional<ClipId> id = parse_clip_id(args)) store_.remove(*id);
    });
    table.on_main("clips_clear", [this] { store_.retain_pinned(); });
}

void Clips::start(const Settings& settings) {
    store_.load_pins();
    capture_.set_clip_watch(settings.clipboard);
}

void Clips::settings_saved(const Settings&, const Settings& now) {
    capture_.set_clip_watch(now.clipboard);
}

std::optional<ClipEntry> Clips::clip_named_by(const Args& args) const {
    const std::optional<ClipId> id = parse_clip_id(args);
    return id ? store_.find(*id) : std::nullopt;
}

}  // namespace quillet::clips
