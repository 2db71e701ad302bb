#include "app/platform/pixels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quillet {
namespace {

constexpr std::size_t kAlpha = 3;
constexpr unsigned kOpaque = 255;

/// How the displayed picture reads the stored one: with rows as columns, and from the far end of a stored axis.
struct Orientation {
    bool transposed;
    bool from_right;
    bool from_bottom;
};

constexpr unsigned kFirstTurnedOrientation = 2;
constexpr Orientation kOrientations[] = {
    {false, true, false}, {false, true, true}, {false, false, true}, {true, false, false},
    {true, false, true},  {true, true, true},  {true, true, false},
};

/// The source rows or columns, from `first` up to `end`, that one output row or column stands for.
struct Band {
    std::size_t first;
    std::size_t end;
};

Band band(std::size_t index, std::size_t count, std::size_t source_count) {
    const std::size_t first = source_count * index / count;
    return {first, std::max(source_count * (index + 1) / count, first + 1)};
}

void append_average(std::string& out, const Pixels& source, Band columns, Band rows) {
    std::array<std::uint64_t, kBytesPerPixel> sums{};
    for (std::size_t y = rows.first; y < rows.end; ++y) {
        const char* pixel = source.bytes.data() + (y * source.width + columns.first) * kBytesPerPixel;
        for (std::size_t x = columns.first; x < columns.end; ++x) {
            for (std::uint64_t& sum : sums)
                sum += static_cast<unsigned char>(*pixel++);
        }
    }
    const std::size_t count = (rows.end - rows.first) * (columns.end - columns.first);
    for (const std::uint64_t sum : sums)
        out.push_back(static_cast<char>(sum / count));
}

bool any_alpha(std::span<const unsigned char> bytes) {
    for (std::size_t at = kAlpha; at < bytes.size(); at += kBytesPerPixel) {
        if (bytes[at] != 0) return true;
    }
    return false;
}

}  // namespace

void swap_red_and_blue(std::span<char> pixels) {
    for (std::size_t at = 0; at < pixels.size(); at += kBytesPerPixel)
        std::swap(pixels[at], pixels[at + 2]);
}

void bgra_to_rgba(Pixels& pixels, bool has_alpha) {
    swap_red_and_blue(pixels.bytes);
    const std::span bytes(reinterpret_cast<unsigned char*>(pixels.bytes.data()), pixels.bytes.size());
    const bool opaque = !has_alpha || !any_alpha(bytes);
    for (std::size_t at = 0; at < bytes.size(); at += kBytesPerPixel) {
        if (opaque) bytes[at + kAlpha] = kOpaque;
        const unsigned alpha = bytes[at + kAlpha];
        if (alpha == 0 || alpha == kOpaque) continue;
        for (unsigned char& colour : bytes.subspan(at, kAlpha))
            colour = static_cast<unsigned char>(std::min(colour * kOpaque / alpha, kOpaque));
    }
}

Pixels shrink_rgba(const Pixels& pixels, std::uint32_t max_width, std::uint32_t max_height) {
    const double factor = std::min({1.0 * max_width / pixels.width, 1.0 * max_height / pixels.height, 1.0});
    const auto shrunk = [factor](std::uint32_t side) {
        return std::clamp(static_cast<std::uint32_t>(std::llround(side * factor)), 1u, side);
    };
    Pixels small{shrunk(pixels.width), shrunk(pixels.height), {}};
    small.bytes.reserve(kBytesPerPixel * small.width * small.height);
    for (std::size_t y = 0; y < small.height; ++y) {
        const Band rows = band(y, small.height, pixels.height);
        for (std::size_t x = 0; x < small.width; ++x)
            append_average(small.bytes, pixels, band(x, small.width, pixels.width), rows);
    }
    return small;
}

Pixels upright(Pixels pixels, unsigned orientation) {
    const unsigned index = orientation - kFirstTurnedOrientation;
    if (index >= std::size(kOrientations)) return pixels;
    const auto [transposed, from_right, from_bottom] = kOrientations[index];

    Pixels shown{transposed ? pixels.height : pixels.width, transposed ? pixels.width : pixels.height, {}};
    shown.bytes.reserve(pixels.bytes.size());
    for (std::size_t y = 0; y < shown.height; ++y) {
        for (std::size_t x = 0; x < shown.width; ++x) {
            std::size_t column = transposed ? y : x;
            std::size_t row = transposed ? x : y;
            if (from_right) column = pixels.width - 1 - column;
            if (from_bottom) row = pixels.height - 1 - row;
            shown.bytes.append(pixels.bytes, (row * pixels.width + column) * kBytesPerPixel, kBytesPerPixel);
        }
    }
    return shown;
}

}  // namespace quillet
