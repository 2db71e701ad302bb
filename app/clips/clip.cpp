#include "app/clips/clip.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "base/sip_hash.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::clips {
namespace {

constexpr std::array<std::string_view, 5> kKindNames{"text", "link", "color", "picture", "secret"};
constexpr std::size_t kPreviewChars = 300;

}  // namespace

std::string_view kind_name(ClipKind kind) {
    return kKindNames[std::to_underlying(kind)];
}

std::optional<ClipKind> kind_named(std::string_view name) {
    const auto found = std::ranges::find(kKindNames, name);
    if (found == kKindNames.end()) return std::nullopt;
    return static_cast<ClipKind>(found - kKindNames.begin());
}

ClipEntry text_clip(std::string text, ClipKind kind) {
    ClipEntry clip;
    clip.kind = kind;
    clip.hash = counted_sip_hash(text);
    if (kind != ClipKind::secret) clip.searchable = to_lower(text);
    if (const std::string_view trimmed = trim(text); !trimmed.empty())
        clip.lines = std::ranges::count(trimmed, '\n') + 1;
    clip.text = std::move(text);
    return clip;
}

ClipEntry picture_clip(std::string png, const Pixels& pixels) {
    return picture_clip(std::move(png), pixels.width, pixels.height, counted_sip_hash(pixels.bytes));
}

ClipEntry picture_clip(std::string png, std::uint32_t width, std::uint32_t height, std::uint64_t hash) {
    ClipEntry clip;
    clip.kind = ClipKind::picture;
    clip.hash = hash;
    clip.png = std::make_shared<const std::string>(std::move(png));
    clip.width = width;
    clip.height = height;
    return clip;
}

bool same_content(const ClipEntry& a, const ClipEntry& b) {
    return a.hash == b.hash && a.kind == b.kind && a.width == b.width && a.height == b.height && a.text == b.text &&
           a.unread_file == b.unread_file;
}

std::string_view clip_preview(const ClipEntry& clip) {
    return take_chars(trim(clip.text), kPreviewChars);
}

Json clip_row(const ClipEntry& clip) {
    return {
        {"id", std::to_string(clip.id)},
        {"kind", kind_name(clip.kind)},
        {"text", clip.kind == ClipKind::secret ? std::string_view("") : clip_preview(clip)},
        {"lines", clip.lines},
        {"width", clip.width},
        {"height", clip.height},
        {"at", clip.at},
        {"app", clip.app},
        {"pinned", clip.pinned},
    };
}

}  // namespace quillet::clips
