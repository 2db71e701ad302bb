#pragma once

#include <string_view>

#include "app/clips/clip.hpp"

namespace quillet::clips {

/// Whether a copied text, already trimmed, is a secret, a link, a colour or just text. Any thread.
[[nodiscard]] ClipKind classify_clip(std::string_view text);

}  // namespace quillet::clips
