// A rectangle of the screen. Any thread.
#pragma once

namespace quillet {

/// In physical pixels; `right` and `bottom` lie just outside.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    bool operator==(const PixelBox&) const = default;
};

/// From a RECT, or anything else that has its four fields.
[[nodiscard]] constexpr PixelBox box_of(const auto& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace quillet
