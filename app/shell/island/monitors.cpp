/*
 * Picks the monitor that a stored setting names and works out the island's bounds on it.
 * `monitor_choices` writes keys of position, name and size, and `choose_monitor` reads them back,
 * loosening the match step by step when the monitors have changed. Keys are in logical pixels,
 * while the bounds of monitors and of the island's window are in physical ones.
 */
#include "app/shell/island/monitors.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "base/text.hpp"

namespace quillet::shell {
namespace {

constexpr std::string_view kKeyPrefix = "at:";
constexpr int kTallestTaskbarPixels = 199;

using IntPair = std::pair<int, int>;

/// A monitor in its own logical pixels.
struct MonitorDescriptor {
    std::string name;
    IntPair position;
    IntPair size;
};

/// What a stored key says of its monitor.
struct MonitorKey {
    IntPair position;
    // A view into the string that was parsed, so a key must not outlive it.
    std::optional<std::string_view> name;
    std::optional<IntPair> size;
};

// Divides by the monitor's own scale, so 2560 pixels at 1.5 become 1707. After a change of scale a
// stored key may therefore no longer match by size.
MonitorDescriptor monitor_info(const Monitor& monitor) {
    const auto logical = [&](int pixels) { return static_cast<int>(std::lround(pixels / monitor.scale)); };
    return {
        .name = monitor.name.empty() ? "Display" : monitor.name,
        .position = {logical(monitor.bounds.left), logical(monitor.bounds.top)},
        .size = {logical(monitor.bounds.width()), logical(monitor.bounds.height())},
    };
}

// A bar in the name would be read as a field separator. `find_by_key` compares names in this same
// form.
std::string name_in_key(const MonitorDescriptor& monitor) {
    return replace_all(monitor.name, "|", " ");
}

std::optional<IntPair> parse_pair(std::string_view text, std::string_view separator) {
    const auto halves = split_once(text, separator);
    if (!halves) return std::nullopt;
    const auto first = parse_integer<int>(halves->first);
    const auto second = parse_integer<int>(halves->second);
    if (!first || !second) return std::nullopt;
    return IntPair{*first, *second};
}

// Reads `at:1920,0|Display|1707x960` as position, name and size. The position is required; a
// missing name or an unreadable size is merely left empty.
std::optional<MonitorKey> parse_key(std::string_view screen) {
    const auto rest = strip_prefix(screen, kKeyPrefix);
    if (!rest) return std::nullopt;
    const std::vector<std::string_view> fields = split(*rest, '|');
    const auto position = parse_pair(fields.front(), ",");
    if (!position) return std::nullopt;
    MonitorKey key{.position = *position};
    if (fields.size() > 1) key.name = fields[1];
    if (fields.size() == 3) key.size = parse_pair(fields[2], "x");
    return key;
}

// Tries name with position, then name with size for a monitor that was moved, then the name alone,
// and last the position alone. An empty part of the key equals nothing, so a key without a name
// can match only in the last step.
const Monitor* find_by_key(std::span<const Monitor> monitors, const MonitorKey& key) {
    const auto named = [&](const MonitorDescriptor& info) { return key.name == name_in_key(info); };
    const auto first = [&](auto matches) -> const Monitor* {
        const auto found = std::ranges::find_if(monitors, matches, monitor_info);
        return found == monitors.end() ? nullptr : &*found;
    };
    if (auto* found = first([&](const auto& info) { return named(info) && info.position == key.position; }))
        return found;
    if (auto* found = first([&](const auto& info) { return named(info) && info.size == key.size; })) return found;
    // With two monitors of the same name this would be a guess, so the name alone counts only when
    // it is unique.
    if (std::ranges::count_if(monitors, named, monitor_info) == 1) return first(named);
    return first([&](const auto& info) { return info.position == key.position; });
}

bool holds(const PixelBox& box, Pixel pixel) {
    // Right and bottom are excluded: beside a monitor that ends at 1920, pixel 1920 belongs to the
    // next one.
    return box.left <= pixel.x && pixel.x < box.right && box.top <= pixel.y && pixel.y < box.bottom;
}

// Both the window's bounds and the anchor come from this one calculation, so the page and the
// window agree on the centre.
IslandPlacement placement_on(const Monitor& monitor, const IslandView& view) {
    return island_geometry(view.spot, view.edge, monitor.bounds.width(), monitor.bounds.height(),
                           monitor.scale * view.size_factor);
}

Json monitor_choice(const MonitorDescriptor& info, const Translator& translator) {
    const std::string x = std::to_string(info.position.first);
    const std::string y = std::to_string(info.position.second);
    const std::string width = std::to_string(info.size.first);
    const std::string height = std::to_string(info.size.second);
    return {
        {"key", fmt::format("{}{},{}|{}|{}x{}", kKeyPrefix, x, y, name_in_key(info), width, height)},
        {"label", translator.tr("{name} — {width}×{height} at {x},{y}",
                                {{"name", info.name}, {"width", width}, {"height", height}, {"x", x}, {"y", y}})},
    };
}

}  // namespace

std::optional<Monitor> choose_monitor(std::span<const Monitor> monitors, std::string_view screen,
                                      std::optional<Pixel> pointer) {
    if (monitors.empty()) return std::nullopt;
    // A key whose monitor is gone falls through to the primary one, or to the first in the list if
    // none is marked.
    if (const auto key = parse_key(screen)) {
        if (const Monitor* found = find_by_key(monitors, *key)) return *found;
    }
    if (screen == "cursor" && pointer) {
        for (const Monitor& monitor : monitors) {
            if (holds(monitor.bounds, *pointer)) return monitor;
        }
    }
    const auto primary = std::ranges::find_if(monitors, &Monitor::primary);
    return primary == monitors.end() ? monitors.front() : *primary;
}

Json monitor_choices(std::span<const Monitor> monitors, const Translator& translator) {
    Json choices = Json::array();
    for (const Monitor& monitor : monitors)
        choices.push_back(monitor_choice(monitor_info(monitor), translator));
    return choices;
}

Json screen_info(const std::optional<Monitor>& monitor) {
    const PixelBox bounds = monitor ? monitor->bounds : PixelBox{0, 0, 1920, 1080};
    const double scale = monitor ? monitor->scale : 1;
    return {
        {"x", bounds.left / scale},          {"y", bounds.top / scale}, {"width", bounds.width() / scale},
        {"height", bounds.height() / scale}, {"scale", scale},
    };
}

int usable_top(const Monitor& monitor) {
    // Measured from the monitor's own top: a top of -1080 with a work area from -1040 gives 40,
    // and the island hangs below the taskbar. A result of 400 is too much for one, and the
    // monitor's top is used.
    const int taken = monitor.work_top - monitor.bounds.top;
    return taken >= 0 && taken <= kTallestTaskbarPixels ? monitor.work_top : monitor.bounds.top;
}

PixelBox island_bounds(const IslandView& view, const Monitor& monitor) {
    const IslandPlacement placement = placement_on(monitor, view);
    const int left = monitor.bounds.left + placement.x;
    // On the top edge the placement's y is 0 and the usable top takes its place. On the side edges
    // the island slides along the whole height, work area or not.
    const int top = view.edge == Edge::top ? usable_top(monitor) : monitor.bounds.top + placement.y;
    return {left, top, left + placement.width, top + placement.height};
}

double island_anchor(const IslandView& view, const std::optional<Monitor>& monitor) {
    return monitor ? placement_on(*monitor, view).at : kPageWidth / 2;
}

}  // namespace quillet::shell
