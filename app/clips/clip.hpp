// One entry of the clipboard history. Any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/pixels.hpp"
#include "base/json.hpp"

namespace quillet::clips {

inline constexpr std::size_t kMaxTextBytes = 100'000;
inline constexpr std::size_t kMaxPngBytes = 12 << 20;
/// For capturing and for decoding alike, so that whatever is stored can be shown and copied back.
inline constexpr std::uint64_t kMaxPixels = (64 << 20) / kBytesPerPixel;
/// The most that is read of a picture in any form: its pixels, and room for headers.
inline constexpr std::size_t kMaxPictureBytes = kMaxPixels * kBytesPerPixel + (1 << 20);

enum class ClipKind : std::uint8_t { text, link, color, picture, secret };

[[nodiscard]] std::string_view kind_name(ClipKind kind);
[[nodiscard]] std::optional<ClipKind> kind_named(std::string_view name);

/// Unique within a run.
using ClipId = std::uint64_t;

struct ClipEntry {
    /// As it was copied, with the white space around it.
    std::string text;
    /// Shared, so that a picture can be worked on outside the store's lock without a copy of it.
    std::shared_ptr<const std::string> png;
    /// The program that was in front; may be empty.
    std::string app;
    ClipId id = 0;
    /// Of the text, or of the picture's pixels.
    std::uint64_t hash = 0;
    /// Unix milliseconds of the latest copy.
    std::uint64_t at = 0;
    /// Steady milliseconds of the latest copy, which a clock set back does not move.
    std::int64_t steady_at = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool pinned = false;
    ClipKind kind = ClipKind::text;

    /// The text in lower case, made once because every key of a search goes through it. Empty for a secret.
    std::string searchable;
    std::size_t lines = 0;
    /// The file of a pinned picture that has not been read yet. Such a clip keeps its pin, but is not listed.
    std::string unread_file;
};

[[nodiscard]] ClipEntry text_clip(std::string text, ClipKind kind);
/// `png` holds `pixels`.
[[nodiscard]] ClipEntry picture_clip(std::string png, const Pixels& pixels);
/// For pixels whose hash is known already.
[[nodiscard]] ClipEntry picture_clip(std::string png, std::uint32_t width, std::uint32_t height, std::uint64_t hash);

[[nodiscard]] bool same_content(const ClipEntry& a, const ClipEntry& b);

/// The beginning of the trimmed text, even of a secret.
[[nodiscard]] std::string_view clip_preview(const ClipEntry& clip);

/// What the page lists. It holds nothing of a secret's text.
[[nodiscard]] Json clip_row(const ClipEntry& clip);

}  // namespace quillet::clips
