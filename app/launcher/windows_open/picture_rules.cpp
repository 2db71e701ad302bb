#include "app/launcher/windows_open/picture_rules.hpp"

#include <algorithm>
#include <cmath>

namespace quillet::launcher {
namespace {

constexpr double kMaxWindowPixels = 40'000'000;
constexpr double kMaxSidePixels = 320;
constexpr unsigned char kDimmestColour = 4;

}  // namespace

std::optional<PicturePlan> plan_picture(const PixelBox& window, const PixelBox& frame) {
    const PixelBox shown{std::max(frame.left, window.left), std::max(frame.top, window.top),
                         std::min(frame.right, window.right), std::min(frame.bottom, window.bottom)};
    if (shown.right <= shown.left || shown.bottom <= shown.top) return std::nullopt;
    // Another program chose these numbers: only below the limit do their differences surely fit an int.
    const auto length = [](double from, double to) { return to - from; };
    if (length(window.left, window.right) * length(window.top, window.bottom) > kMaxWindowPixels) return std::nullopt;

    const Extent kept{shown.right - shown.left, shown.bottom - shown.top};
    const double scale = std::min(kMaxSidePixels / std::max(kept.width, kept.height), 1.0);
    const auto scaled = [&](int side) { return std::max(static_cast<int>(std::lround(side * scale)), 1); };
    return PicturePlan{
        .whole = {window.right - window.left, window.bottom - window.top},
        .x = shown.left - window.left,
        .y = shown.top - window.top,
        .kept = kept,
        .output = {scaled(kept.width), scaled(kept.height)},
    };
}

bool is_blank(const Pixels& pixels) {
    for (std::size_t at = 0; at < pixels.bytes.size(); ++at) {
        const bool is_alpha = at % kBytesPerPixel == kBytesPerPixel - 1;
        if (!is_alpha && static_cast<unsigned char>(pixels.bytes[at]) >= kDimmestColour) return false;
    }
    return true;
}

}  // namespace quillet::launcher
