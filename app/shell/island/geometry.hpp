// Where the island's window lies on a monitor. The page always lays itself out in 760 by 500 page pixels; one of them
// is `scale` physical pixels, the monitor's scale factor times the size that the user chose.
#pragma once

#include <optional>
#include <string>

#include "app/core/settings.hpp"
#include "app/platform/pixel_box.hpp"

namespace quillet::shell {

inline constexpr double kPageWidth = 760;
inline constexpr double kPageHeight = 500;

/// In page pixels, from the window's top-left corner.
struct IslandRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const IslandRect&) const = default;
};

/// In physical pixels.
struct Pixel {
    int x = 0;
    int y = 0;
};

enum class Edge { top, left, right };

/// What the settings say about the island's place, with every unknown value resolved.
struct IslandView {
    std::string screen;
    Edge edge = Edge::top;
    double spot = 0.5;
    double size_factor = 1;

    bool operator==(const IslandView&) const = default;
};

struct IslandPlacement {
    // Physical pixels, from the monitor's top-left corner.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// The island's centre along its edge, in page pixels. It leaves the window's middle near a corner.
    double at = 0;

    bool operator==(const IslandPlacement&) const = default;
};

[[nodiscard]] IslandView island_view(const Settings& settings);

/// `width` and `height` are the whole monitor's, in physical pixels.
[[nodiscard]] IslandPlacement island_geometry(double spot, Edge edge, int width, int height, double scale);

/// The pixels of the window that the rectangle touches: at least one page pixel, and nothing beyond the page.
[[nodiscard]] PixelBox rect_to_physical(const IslandRect& rect, double scale);

/// The zoom at which the page would report `scale`, given that it reports `dpr` at `zoom`. Nothing when that is close
/// enough already, or when a figure makes no sense.
[[nodiscard]] std::optional<double> corrected_zoom(double zoom, double dpr, double scale);

}  // namespace quillet::shell
