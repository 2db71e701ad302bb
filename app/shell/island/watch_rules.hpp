// What the island's watcher makes of the pointer, the window in front and the monitor.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/shell/island/monitors.hpp"

namespace quillet::shell {

/// In page pixels, from the window's top-left corner; it may lie outside the window.
struct PagePoint {
    double x = 0;
    double y = 0;

    bool operator==(const PagePoint&) const = default;
};

struct MouseButtons {
    bool left_down = false;
    bool any_down = false;
    /// Since the last look, however briefly.
    bool any_pressed = false;
};

/// One look at the mouse while the island is open.
struct PointerSample {
    PagePoint pointer;
    MouseButtons buttons;
    IslandRect window{0, 0, kPageWidth, kPageHeight};
    /// The part of the window that takes the mouse; none while its width is 0.
    IslandRect open_box;
    bool dragging_out = false;
};

/// What is to be done about one sample.
struct PointerVerdict {
    bool clicked_away = false;
    /// Present when the window has to change.
    std::optional<bool> click_through;
    /// Present when the page is to hear where the pointer is.
    std::optional<PagePoint> cursor;
};

/// Follows the pointer around the open island.
class PointerTracker {
public:
    /// The island has opened, and its whole window takes the mouse until the next sample says otherwise.
    void opened();

    [[nodiscard]] PointerVerdict take(const PointerSample& sample);

    /// How long to wait for the next sample.
    [[nodiscard]] std::chrono::milliseconds period() const;

private:
    [[nodiscard]] std::optional<bool> decide_click_through(const IslandRect& box, PagePoint pointer, bool held);

    /// Where the pointer was when it last counted as moved.
    std::optional<PagePoint> last_pointer_;
    /// The box for which click-through was last decided.
    std::optional<IslandRect> decided_box_;
    bool click_through_ = false;
    bool held_ = false;
    bool any_down_ = false;
    bool near_ = true;
};

/// `bar` and `pointer` are both relative to the window.
[[nodiscard]] bool hovers_resting_bar(const PixelBox& bar, Pixel pointer);

/// A visible foreground window that is not minimised.
struct FrontWindow {
    PixelBox bounds;
    std::string class_name;
    bool has_caption = false;
    bool is_ours = false;
};

/// Whether it is a game, a film or a slide show that fills the monitor, and no part of the Windows shell.
[[nodiscard]] bool is_full_screen(const FrontWindow& window, const Monitor& monitor);

/// Whether the island would be placed alike on both.
[[nodiscard]] bool same_layout(const Monitor& a, const Monitor& b);

}  // namespace quillet::shell
