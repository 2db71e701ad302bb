#include "app/launcher/windows_open/capture.hpp"

#include <dwmapi.h>

#include "app/launcher/windows_open/picture_rules.hpp"
#include "app/platform/pictures.hpp"

namespace quillet::launcher {
namespace {

/// PW_RENDERFULLCONTENT: without it, windows that draw with the graphics card come out black.
constexpr UINT kRenderFullContent = 2;
constexpr std::uint64_t kMaxOutputPixels = 1'000'000;

/// A device context that draws into a bitmap for as long as it lives.
class Canvas {
public:
    explicit Canvas(const UniqueBitmap& bitmap)
        : context_(CreateCompatibleDC(nullptr)), before_(SelectObject(context_.get(), bitmap.get())) {}
    ~Canvas() {
        if (before_) SelectObject(context_.get(), before_);
    }

    explicit operator bool() const { return before_ != nullptr; }
    [[nodiscard]] HDC get() const { return context_.get(); }

private:
    const Unique<HDC, DeleteDC> context_;
    const HGDIOBJ before_;
};

UniqueBitmap screen_bitmap(const Extent& size) {
    const ScreenContext screen(GetDC(nullptr));
    return UniqueBitmap(CreateCompatibleBitmap(screen.get(), size.width, size.height));
}

bool may_capture(HWND window) {
    DWORD affinity = WDA_NONE;
    return !IsIconic(window) && !IsHungAppWindow(window) && GetWindowDisplayAffinity(window, &affinity) &&
           affinity == WDA_NONE;
}

std::optional<PicturePlan> plan_for(HWND window) {
    RECT whole{};
    if (!GetWindowRect(window, &whole)) return std::nullopt;
    RECT frame{};
    if (FAILED(DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame))) frame = whole;
    return plan_picture(box_of(whole), box_of(frame));
}

bool draw_reduced(HWND window, const PicturePlan& plan, const UniqueBitmap& output) {
    const UniqueBitmap whole = screen_bitmap(plan.whole);
    const Canvas source(whole);
    const Canvas target(output);
    if (!source || !target || !PrintWindow(window, source.get(), kRenderFullContent)) return false;
    SetStretchBltMode(target.get(), HALFTONE);
    SetBrushOrgEx(target.get(), 0, 0, nullptr);
    return StretchBlt(target.get(), 0, 0, plan.output.width, plan.output.height, source.get(), plan.x, plan.y,
                      plan.kept.width, plan.kept.height, SRCCOPY);
}

}  // namespace

std::optional<Pixels> capture_window(HWND window) {
    if (!may_capture(window)) return std::nullopt;
    const std::optional<PicturePlan> plan = plan_for(window);
    if (!plan) return std::nullopt;
    const UniqueBitmap output = screen_bitmap(plan->output);
    if (!draw_reduced(window, *plan, output)) return std::nullopt;

    std::optional<Pixels> pixels = bitmap_pixels(output.get(), kMaxOutputPixels);
    if (!pixels || is_blank(*pixels)) return std::nullopt;
    bgra_to_rgba(*pixels, false);
    return pixels;
}

}  // namespace quillet::launcher
