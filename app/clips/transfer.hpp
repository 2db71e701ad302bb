// Clips from and to the clipboard. Any thread that may block: another program can keep a call waiting for seconds.
#pragma once

#include <optional>
#include <string_view>

#include "app/clips/clip.hpp"

namespace quillet::clips {

/// The clipboard's text or else its picture, as a clip without id, time and program. Nothing when it is marked as
/// private, too large or unreadable.
[[nodiscard]] std::optional<ClipEntry> read_clip();

/// Whether the clip is now on the clipboard. A secret goes there marked as private.
[[nodiscard]] bool put_clip(const ClipEntry& clip);

/// Nothing for any other format, and for more than `kMaxPixels`.
[[nodiscard]] std::optional<Pixels> decode_png(std::string_view bytes);

}  // namespace quillet::clips
