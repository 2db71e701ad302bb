// What a file's name and first bytes say about the picture in it. Nothing here touches the disk.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/path.hpp"

namespace quillet::shelf {

/// The largest file that the picture editor is handed, or hands back.
inline constexpr std::uint64_t kMostPictureBytes = 80 * 1024 * 1024;

[[nodiscard]] bool is_picture(const Path& path);

/// A picture that the page can decode as it is stored.
[[nodiscard]] bool is_plain_picture(const Path& path);

/// A copy that the picture editor made.
struct EditedPicture {
    /// A word for what was done, which goes into the file's name.
    std::string_view what;
    /// The encoding, which is also the file's extension.
    std::string_view kind;
    std::string_view bytes;
};

/// Whether `what` is safe in a file's name, and the bytes begin as `kind` promises.
[[nodiscard]] bool is_fit_to_save(const EditedPicture& picture);

}  // namespace quillet::shelf
