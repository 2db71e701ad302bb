// The format of pinned.json. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/clips/clip.hpp"
#include "base/result.hpp"

namespace quillet::clips {

struct Saved {
    ClipKind kind = ClipKind::text;
    std::string text;
    /// A picture's file, in the same folder.
    std::string file;
    std::uint64_t at = 0;
    std::string app;

    bool operator==(const Saved&) const = default;
};

/// One record that makes no sense fails the whole.
[[nodiscard]] Result<std::vector<Saved>> read_saved(std::string_view bytes);
[[nodiscard]] std::string write_saved(const std::vector<Saved>& records);

[[nodiscard]] Saved clip_to_saved(const ClipEntry& clip);

/// The hash of the pixels, from a name that `clip_to_saved` gave to a picture's file. Nothing for any other name.
[[nodiscard]] std::optional<std::uint64_t> hash_in_file_name(std::string_view file);

/// A pinned clip without an id; a picture comes unread. Nothing for a picture that names no file.
[[nodiscard]] std::optional<ClipEntry> saved_to_clip(Saved saved);

}  // namespace quillet::clips
