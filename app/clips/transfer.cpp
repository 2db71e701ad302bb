#include "app/clips/transfer.hpp"

#include <algorithm>

#include "app/clips/classify.hpp"
#include "app/clips/dib.hpp"
#include "app/platform/clipboard.hpp"
#include "app/platform/pictures.hpp"
#include "app/platform/png.hpp"
#include "app/platform/png_facts.hpp"
#include "base/unicode.hpp"

namespace quillet::clips {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

/// The program that has just copied, or another history, may still hold the clipboard.
constexpr auto kOpenPatience = 1800ms;
constexpr std::string_view kPngFormat = "PNG";
constexpr std::string_view kViewerIgnore = "Clipboard Viewer Ignore";
constexpr std::string_view kFlagYes = "\1\0\0\0"sv;
constexpr std::size_t kMaxFlagBytes = 1 << 20;

bool offers(const OpenedClipboard& clipboard, std::string_view format) {
    return std::ranges::count(clipboard.formats(), clipboard_format(format)) > 0;
}

bool is_private(const OpenedClipboard& clipboard) {
    if (offers(clipboard, kExcludeFromMonitors) || offers(clipboard, kViewerIgnore)) return true;
    if (!offers(clipboard, kCanIncludeInHistory)) return false;
    const std::optional<std::string> flag = clipboard.read(clipboard_format(kCanIncludeInHistory), kMaxFlagBytes);
    return !flag || !flag->starts_with(kFlagYes);
}

/// The one format that is worth keeping, a text being in UTF-8. The markers and the content are read in the same
/// opening: between two, a password could take the place of what was found harmless.
std::optional<ClipboardEntry> read_content() {
    const std::optional<OpenedClipboard> clipboard = open_clipboard_retry(kOpenPatience);
    if (!clipboard || is_private(*clipboard)) return std::nullopt;

    // A unit makes at least one byte, so a text that is cut here is still too long.
    std::optional<std::string> text = clipboard->read_text(kMaxTextBytes + 1);
    if (text && !trim(*text).empty()) return ClipboardEntry{CF_UNICODETEXT, *std::move(text)};

    const std::uint32_t format = offers(*clipboard, kPngFormat) ? clipboard_format(kPngFormat) : CF_DIBV5;
    std::optional<std::string> picture = clipboard->read(format, kMaxPictureBytes);
    if (!picture) return std::nullopt;
    return ClipboardEntry{format, *std::move(picture)};
}

std::optional<ClipEntry> clip_of_text(std::string text) {
    if (text.size() > kMaxTextBytes) return std::nullopt;
    const ClipKind kind = classify_clip(trim(text));
    return text_clip(std::move(text), kind);
}

std::optional<ClipEntry> clip_of_pixels(const std::optional<Pixels>& pixels) {
    if (!pixels) return std::nullopt;
    std::optional<std::string> png = encode_png(*pixels);
    if (!png || png->size() > kMaxPngBytes) return std::nullopt;
    return picture_clip(*std::move(png), *pixels);
}

std::optional<ClipboardEntries> entries_of(const ClipEntry& clip) {
    if (clip.kind == ClipKind::secret) return put_private_text(text_clipboard_entries(clip.text));
    if (clip.kind != ClipKind::picture) return text_clipboard_entries(clip.text);
    const std::optional<Pixels> pixels = clip.png ? decode_png(*clip.png) : std::nullopt;
    if (!pixels) return std::nullopt;
    ClipboardEntries entries;
    entries.push_back({clipboard_format(kPngFormat), *clip.png});
    entries.push_back({CF_DIBV5, write_dib(*pixels)});
    return entries;
}

}  // namespace

std::optional<ClipEntry> read_clip() {
    std::optional<ClipboardEntry> content = read_content();
    if (!content) return std::nullopt;
    if (content->format == CF_UNICODETEXT) return clip_of_text(std::move(content->bytes));
    return clip_of_pixels(content->format == CF_DIBV5 ? read_dib(content->bytes, kMaxPixels)
                                                      : decode_png(content->bytes));
}

bool put_clip(const ClipEntry& clip) {
    const std::optional<ClipboardEntries> entries = entries_of(clip);
    if (!entries) return false;
    std::optional<OpenedClipboard> clipboard = open_clipboard_retry(kOpenPatience);
    return clipboard && clipboard->replace(*entries);
}

std::optional<Pixels> decode_png(std::string_view bytes) {
    // Windows picks a codec by the content, and another program should not get to choose among them.
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    Result<Pixels> pixels = decode_picture(bytes, kMaxPixels);
    if (!pixels) return std::nullopt;
    return *std::move(pixels);
}

}  // namespace quillet::clips
