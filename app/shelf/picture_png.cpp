#include "app/shelf/picture_png.hpp"

#include "app/platform/pictures.hpp"
#include "app/platform/png.hpp"

namespace quillet::shelf {
namespace {

/// More than any camera takes. A small file can promise far more, and would then exhaust the memory.
constexpr std::uint64_t kMostPicturePixels = 256'000'000;

}  // namespace

std::optional<std::string> picture_to_png(const Path& path, Log& log) {
    const Result<Pixels> pixels = decode_picture_file(path, kMostPicturePixels);
    if (pixels) return encode_png(*pixels);
    log.write_log("shelf: picture not read: {}", pixels.error().text);
    return std::nullopt;
}

}  // namespace quillet::shelf
