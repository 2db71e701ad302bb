/*
 * Reads any bytes as a picture under a pixel limit, then checks its size and that writing and
 * reading it again changes nothing.
 */
#include "app/clips/dib.hpp"
#include "base/fatal.hpp"
#include "tests/fuzz/fuzz.hpp"

namespace quillet {

void fuzz_one(std::string_view input) {
    constexpr std::uint64_t kMostPixels = 1 << 14;
    const std::optional<Pixels> pixels = clips::read_dib(input, kMostPixels);
    if (!pixels) return;
    // Widened before the product, so that large sides do not wrap in a narrower type.
    const std::uint64_t count = std::uint64_t{pixels->width} * pixels->height;
    ensure(count > 0 && count <= kMostPixels, "a picture is empty or too large");
    ensure(pixels->bytes.size() == count * kBytesPerPixel, "the pixels do not fill the picture");
    ensure(clips::read_dib(clips::write_dib(*pixels), kMostPixels) == pixels, "a picture comes back changed");
}

}  // namespace quillet
