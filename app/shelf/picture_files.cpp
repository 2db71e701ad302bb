/*
 * Sorts files into pictures by extension, and checks an edited picture before it is saved. Plain
 * pictures are handed over as stored; the converted ones count as pictures too, but must first
 * become PNG.
 */
#include "app/shelf/picture_files.hpp"

#include <algorithm>
#include <span>

#include "app/platform/png_facts.hpp"
#include "base/text.hpp"

namespace quillet::shelf {
namespace {

constexpr std::string_view kPlainExtensions[] = {"png", "jpg", "jpeg", "jfif", "bmp", "gif", "webp", "avif"};
constexpr std::string_view kConvertedExtensions[] = {"tif", "tiff", "heic"};
constexpr std::size_t kLongestWhat = 24;

bool has_extension(const Path& path, std::span<const std::string_view> extensions) {
    return std::ranges::any_of(extensions, [&](auto known) { return equals_ignore_case(path.extension(), known); });
}

// A kind other than these three is refused, which also limits the extensions that a saved copy can
// get.
bool has_signature(std::string_view kind, std::string_view bytes) {
    if (kind == "png") return bytes.starts_with(kPngSignature);
    if (kind == "jpg") return bytes.starts_with("\xFF\xD8\xFF");
    // Bytes 4 to 7 hold the RIFF size, so the format's name starts at 8.
    if (kind == "webp") return bytes.size() > 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP";
    return false;
}

}  // namespace

bool is_picture(const Path& path) {
    return is_plain_picture(path) || has_extension(path, kConvertedExtensions);
}

bool is_plain_picture(const Path& path) {
    return has_extension(path, kPlainExtensions);
}

bool is_fit_to_save(const EditedPicture& picture) {
    const auto& [what, kind, bytes] = picture;
    // Letters and digits alone leave no room for a separator or a dot in `what`, which
    // `create_beside` puts into a file name.
    return !what.empty() && what.size() <= kLongestWhat && std::ranges::all_of(what, is_ascii_alnum) &&
           has_signature(kind, bytes) && bytes.size() <= kMostPictureBytes;
}

}  // namespace quillet::shelf
