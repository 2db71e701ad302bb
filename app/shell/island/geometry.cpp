/*
 * Turns settings into the island's place and size in physical pixels. The settings are first
 * resolved into a view; its spot and edge then give the window's position on a monitor, and
 * rectangles from the page are scaled to pixels of that window. Nothing here keeps state or calls
 * Windows, and odd numbers are pulled into range instead of being reported.
 */
#include "app/shell/island/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillet::shell {
namespace {

// How far the island's centre stays from a corner, in page pixels.
constexpr double kTopMargin = 98;
constexpr double kSideMargin = 84;

constexpr double kZoomTolerance = 0.02;
constexpr double kLeastZoom = 0.25;
constexpr double kGreatestZoom = 4;

double size_factor(std::string_view size) {
    if (size == "small") return 0.88;
    if (size == "large") return 1.15;
    if (size == "larger") return 1.3;
    return 1;
}

Edge edge_named(std::string_view name) {
    if (name == "left") return Edge::left;
    if (name == "right") return Edge::right;
    return Edge::top;
}

// Converting a double that does not fit an int is undefined, so the value is clamped first. NaN
// would pass through the clamp, hence the test for it.
int saturate(double value) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

struct AlongEdge {
    int start;
    double at;
};

// Centres the window on the spot, then pushes it back onto the edge. With an edge of 1920, a
// window of 760, margin 98 and scale 1, spot 0.5 gives start 580 and `at` 380. Spot 0 puts the
// centre at 98, so the start is held at 0 and `at` is 98.
AlongEdge place_along_edge(double spot, double edge_length, double window_length, double margin, double scale) {
    const double inset = std::min(margin * scale, edge_length / 2);
    const double centre = (edge_length - 2 * inset) * spot + inset;
    const double last_start = std::max(edge_length - window_length, 0.0);
    const int start = saturate(std::round(std::clamp(centre - window_length / 2, 0.0, last_start)));
    return {start, (centre - start) / scale};
}

// Rounds outwards, so that partly touched pixels count: 10.3 with length 20 at scale 1.5 runs from
// 15.45 to 45.45 and gives 15 to 46.
std::pair<int, int> span_to_physical(double start, double length, double page_length, double scale) {
    const double from = std::isfinite(start) ? std::clamp(start, 0.0, page_length - 1) : 0;
    const double to = std::isfinite(length) ? std::min(std::max(length, 1.0) + from, page_length) : page_length;
    return {saturate(std::floor(from * scale)), saturate(std::ceil(to * scale))};
}

}  // namespace

IslandView island_view(const Settings& settings) {
    return {
        .screen = settings.screen,
        .edge = edge_named(settings.edge),
        .spot = std::isfinite(settings.spot) ? std::clamp(settings.spot, 0.0, 1.0) : 0.5,
        .size_factor = size_factor(settings.size),
    };
}

IslandPlacement island_geometry(double spot, Edge edge, int width, int height, double scale) {
    const int window_width = std::max(saturate(std::round(kPageWidth * scale)), 1);
    const int window_height = std::max(saturate(std::round(kPageHeight * scale)), 1);
    if (edge == Edge::top) {
        const auto [x, at] = place_along_edge(spot, width, window_width, kTopMargin, scale);
        return {x, 0, window_width, window_height, at};
    }
    const auto [y, at] = place_along_edge(spot, height, window_height, kSideMargin, scale);
    return {edge == Edge::left ? 0 : width - window_width, y, window_width, window_height, at};
}

PixelBox rect_to_physical(const IslandRect& rect, double scale) {
    const auto [left, right] = span_to_physical(rect.x, rect.width, kPageWidth, scale);
    const auto [top, bottom] = span_to_physical(rect.y, rect.height, kPageHeight, scale);
    return {left, top, right, bottom};
}

// The page's ratio grows with its zoom: 1.5 reported at zoom 1, where 1.65 is wanted, gives zoom
// 1.1.
std::optional<double> corrected_zoom(double zoom, double dpr, double scale) {
    const auto is_ratio = [](double value) { return std::isfinite(value) && value > 0; };
    if (!is_ratio(dpr) || !is_ratio(scale) || std::abs(dpr - scale) / scale < kZoomTolerance) return std::nullopt;
    return std::clamp(scale / dpr * zoom, kLeastZoom, kGreatestZoom);
}

}  // namespace quillet::shell
