#include "app/clips/dib.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace quillet::clips {
namespace {

/// Red, green, blue and alpha.
using Masks = std::array<std::uint32_t, kBytesPerPixel>;

/// BITMAPV5HEADER. The older headers are its first 40 bytes or more.
struct Header {
    std::uint32_t size;
    std::int32_t width;
    /// Negative when the top row comes first.
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bits;
    std::uint32_t compression;
    std::uint32_t image_bytes;
    std::array<std::int32_t, 2> pixels_per_metre;
    std::uint32_t colours_used;
    std::uint32_t colours_important;
    Masks masks;
    std::uint32_t colour_space;
    std::array<std::uint32_t, 12> calibration;
    std::uint32_t intent;
    std::uint32_t profile_offset;
    std::uint32_t profile_bytes;
    std::uint32_t reserved;
};
static_assert(sizeof(Header) == 124 && std::endian::native == std::endian::little);

constexpr std::size_t kSmallestHeaderBytes = 40;
constexpr std::size_t kColourMasksBytes = 12;
constexpr std::size_t kPaletteEntryBytes = 4;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kSrgb = 0x73524742;
constexpr std::uint32_t kIntentImages = 4;

constexpr std::uint16_t kDepths[] = {1, 2, 4, 8, 16, 24, 32};
constexpr std::uint16_t kDeepestIndexed = 8;
constexpr Masks kMasks555{0x7C00, 0x03E0, 0x001F, 0};
constexpr Masks kMasks888{0xFF0000, 0xFF00, 0xFF, 0};
constexpr Masks kMasks8888{0xFF0000, 0xFF00, 0xFF, 0xFF000000};

/// A bitmap whose parts have been found to lie within its bytes.
struct Layout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool top_down = false;
    unsigned bits = 0;
    std::size_t stride = 0;
    Masks masks{};
    std::string_view palette;
    std::string_view rows;
};

std::optional<Header> read_header(std::string_view bytes) {
    Header header{};
    if (bytes.size() < kSmallestHeaderBytes) return std::nullopt;
    std::memcpy(&header, bytes.data(), kSmallestHeaderBytes);
    if (header.size < kSmallestHeaderBytes || header.size > bytes.size()) return std::nullopt;
    if (header.compression == kBitFields) {
        // The colour masks lie in the same place whether they belong to the header or follow it.
        header.size = std::max<std::uint32_t>(header.size, kSmallestHeaderBytes + kColourMasksBytes);
        if (header.size > bytes.size() || (header.bits != 16 && header.bits != 32)) return std::nullopt;
    } else if (header.compression != kUncompressed || std::ranges::count(kDepths, header.bits) == 0) {
        return std::nullopt;
    }
    const std::size_t masks_bytes = std::min(header.size - kSmallestHeaderBytes, sizeof header.masks);
    std::memcpy(header.masks.data(), bytes.data() + kSmallestHeaderBytes, masks_bytes);
    return header;
}

Masks masks_of(const Header& header) {
    if (header.compression == kBitFields) return header.masks;
    if (header.bits == 16) return kMasks555;
    return header.bits == 32 ? kMasks8888 : kMasks888;
}

std::optional<Layout> read_layout(std::string_view bytes, std::uint64_t max_pixels) {
    const std::optional<Header> header = read_header(bytes);
    if (!header || header->width <= 0 || header->height == 0) return std::nullopt;
    Layout layout;
    layout.width = static_cast<std::uint32_t>(header->width);
    layout.height = static_cast<std::uint32_t>(std::abs(std::int64_t{header->height}));
    if (std::uint64_t{layout.width} * layout.height > max_pixels) return std::nullopt;
    layout.top_down = header->height < 0;
    layout.bits = header->bits;
    layout.stride = (std::uint64_t{layout.width} * layout.bits + 31) / 32 * 4;
    layout.masks = masks_of(*header);

    const bool full_palette = layout.bits <= kDeepestIndexed && header->colours_used == 0;
    const std::uint64_t palette_bytes = kPaletteEntryBytes * (full_palette ? 1U << layout.bits : header->colours_used);
    const std::uint64_t rows_bytes = layout.stride * layout.height;
    std::string_view rest = bytes.substr(header->size);
    if (rest.size() < palette_bytes || rest.size() - palette_bytes < rows_bytes) return std::nullopt;

    // When Windows makes CF_DIBV5 out of another format, it repeats the header's masks behind it.
    const bool repeats_masks = header->compression == kBitFields &&
                               rest.size() - palette_bytes - rows_bytes >= kColourMasksBytes &&
                               rest.starts_with(bytes.substr(kSmallestHeaderBytes, kColourMasksBytes));
    if (repeats_masks) rest.remove_prefix(kColourMasksBytes);
    layout.palette = rest.substr(0, palette_bytes);
    layout.rows = rest.substr(palette_bytes, rows_bytes);
    return layout;
}

std::uint32_t little_endian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at)
        value |= std::uint32_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
    return value;
}

/// What the masks apply to. An index beyond the palette is black.
std::uint32_t colour_at(const Layout& layout, std::string_view row, std::size_t x) {
    const std::size_t bit = x * layout.bits;
    if (layout.bits > kDeepestIndexed) return little_endian(row.substr(bit / 8, layout.bits / 8));
    const unsigned byte = static_cast<unsigned char>(row[bit / 8]);
    const unsigned index = (byte >> (8 - layout.bits - bit % 8)) & ((1U << layout.bits) - 1);
    const std::size_t entry = index * kPaletteEntryBytes;
    return entry < layout.palette.size() ? little_endian(layout.palette.substr(entry, kPaletteEntryBytes)) : 0;
}

/// The masked bits, stretched or squeezed to 8.
char channel(std::uint32_t colour, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t value = (colour & mask) >> shift;
    const std::uint64_t most = mask >> shift;
    return static_cast<char>(most == 0xFF ? value : (value * 0xFF + most / 2) / most);
}

void make_opaque(Pixels& pixels) {
    for (std::size_t at = kBytesPerPixel - 1; at < pixels.bytes.size(); at += kBytesPerPixel)
        pixels.bytes[at] = '\xFF';
}

}  // namespace

std::optional<Pixels> read_dib(std::string_view bytes, std::uint64_t max_pixels) {
    const std::optional<Layout> layout = read_layout(bytes, max_pixels);
    if (!layout) return std::nullopt;
    Pixels pixels{layout->width, layout->height, std::string(kBytesPerPixel * layout->width * layout->height, '\0')};
    auto out = pixels.bytes.begin();
    bool has_alpha = false;
    for (std::size_t y = 0; y < layout->height; ++y) {
        const std::size_t stored = layout->top_down ? y : layout->height - 1 - y;
        const std::string_view row = layout->rows.substr(stored * layout->stride, layout->stride);
        for (std::size_t x = 0; x < layout->width; ++x) {
            const std::uint32_t colour = colour_at(*layout, row, x);
            for (const std::uint32_t mask : layout->masks)
                *out++ = channel(colour, mask);
            has_alpha |= out[-1] != 0;
        }
    }
    if (!has_alpha) make_opaque(pixels);
    return pixels;
}

std::string write_dib(const Pixels& pixels) {
    Header header{};
    header.size = sizeof header;
    header.width = static_cast<std::int32_t>(pixels.width);
    header.height = static_cast<std::int32_t>(pixels.height);
    header.planes = 1;
    header.bits = 32;
    // With bit fields, programs disagree on where the rows begin.
    header.compression = kUncompressed;
    header.image_bytes = static_cast<std::uint32_t>(pixels.bytes.size());
    header.masks = kMasks8888;
    header.colour_space = kSrgb;
    header.intent = kIntentImages;

    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.reserve(sizeof header + pixels.bytes.size());
    const std::size_t stride = pixels.width * kBytesPerPixel;
    for (std::size_t y = pixels.height; y-- > 0;)
        bytes.append(pixels.bytes, y * stride, stride);
    swap_red_and_blue(std::span(bytes).subspan(sizeof header));
    return bytes;
}

}  // namespace quillet::clips
