/*
 * Moves, sizes, raises and clips the island's window. The wanted bounds come from the view and the
 * monitor; a window that lies elsewhere is set, measured and corrected at most once.
 */
#include "app/shell/island/placement.hpp"

#include "app/shell/island/desktop.hpp"
#include "base/handle.hpp"

namespace quillet::shell {
namespace {

void resize(HWND window, const PixelBox& box) {
    SetWindowPos(window, nullptr, 0, 0, box.width(), box.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void move(HWND window, const PixelBox& box) {
    SetWindowPos(window, nullptr, box.left, box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void set_bounds(HWND window, const PixelBox& wanted, const Monitor& monitor, Log& log) {
    resize(window, wanted);
    move(window, wanted);
    // Arriving on a monitor of another scale has resized it, and may have shifted it.
    resize(window, wanted);

    // Nothing is measured again after the correction below, so a window that refuses the size
    // cannot cause a loop.
    const std::optional<PixelBox> got = window_bounds(window);
    if (!got || *got == wanted) return;
    if (got->width() != wanted.width() || got->height() != wanted.height()) {
        log.write_log("window size mismatch: wanted {}x{}, got {}x{} (scale {}, monitor {}x{})", wanted.width(),
                      wanted.height(), got->width(), got->height(), monitor.scale, monitor.bounds.width(),
                      monitor.bounds.height());
        resize(window, wanted);
    }
    move(window, wanted);
}

}  // namespace

void place_window(HWND window, const IslandView& view, const Monitor& monitor, Log& log) {
    const PixelBox wanted = island_bounds(view, monitor);
    // Bounds that cannot be read differ from any box, so the change is then tried anyway.
    if (window_bounds(window) != wanted) set_bounds(window, wanted, monitor, log);
    // Repeated even when nothing has moved, as another topmost window may have come above. The
    // focus stays where it is.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void set_island_region(HWND window, const std::optional<PixelBox>& region) {
    // A region that Windows does not accept is deleted here. An empty handle takes the clipping
    // away.
    Unique<HRGN, DeleteObject> shape;
    if (region) shape.reset(CreateRectRgn(region->left, region->top, region->right, region->bottom));
    // Windows owns a region that it has accepted.
    if (SetWindowRgn(window, shape.get(), TRUE)) shape.release();
}

}  // namespace quillet::shell
