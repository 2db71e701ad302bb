#include "app/platform/png_facts.hpp"

namespace quillet {
namespace {

using namespace std::string_view_literals;

/// The first chunk's length and type, which the width and the height follow.
constexpr std::string_view kHeaderStart = "\0\0\0\x0DIHDR"sv;
constexpr std::string_view kEndChunk = "\0\0\0\0IEND\xAE\x42\x60\x82"sv;
constexpr std::size_t kSideBytes = 4;

std::uint32_t big_endian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes)
        value = value << 8 | byte;
    return value;
}

}  // namespace

std::optional<PngSize> png_size(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    bytes.remove_prefix(kPngSignature.size());
    if (!bytes.starts_with(kHeaderStart)) return std::nullopt;
    bytes.remove_prefix(kHeaderStart.size());
    if (!bytes.ends_with(kEndChunk)) return std::nullopt;

    const PngSize size{big_endian(bytes.substr(0, kSideBytes)), big_endian(bytes.substr(kSideBytes, kSideBytes))};
    if (size.width == 0 || size.height == 0) return std::nullopt;
    return size;
}

}  // namespace quillet
