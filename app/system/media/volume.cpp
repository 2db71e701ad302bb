/*
 * Boils the device's audio sessions down to the few rows that the page's mixer shows, and converts
 * between scalars and per cent. `mixer_apps` first merges the sessions by `mixer_key`, then sorts
 * the rows and cuts the list. The same key goes out to the page, which names an app by it.
 */
#include "app/system/media/volume.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/platform/app_names.hpp"
#include "base/unicode.hpp"

namespace quillet::system {
namespace {

constexpr std::size_t kMaxMixerApps = 6;

struct Row {
    VolumeApp app;
    bool active = false;
};

std::vector<Row> merge_by_program(std::span<const SessionLevel> sessions) {
    std::vector<Row> rows;
    for (const SessionLevel& session : sessions) {
        const std::string key = mixer_key(session.program);
        auto row = std::ranges::find_if(rows, [&](const Row& known) { return known.app.key == key; });
        if (row == rows.end()) {
            const std::string name = session.program ? app_display_name(*session.program) : "";
            // Muted starts as true because it is and-ed below: a program counts as muted only if
            // each of its sessions is. The level is that of its loudest session.
            row = rows.insert(row, Row{.app = {.key = key, .name = name, .muted = true}});
        }
        row->app.level = std::max(row->app.level, percent_of(session.scalar));
        row->app.muted &= session.muted;
        row->active |= session.active;
    }
    return rows;
}

}  // namespace

void to_json(Json& json, const VolumeApp& app) {
    json = {{"key", app.key}, {"name", app.name}, {"level", app.level}, {"muted", app.muted}};
}

void to_json(Json& json, const Volume& volume) {
    json = {{"device", volume.device}, {"level", volume.level}, {"muted", volume.muted}, {"apps", volume.apps}};
}

// NaN and negatives give 0, and 0.426 gives 43.
int percent_of(float scalar) {
    return scalar > 0 ? static_cast<int>(std::lround(std::min(scalar, 1.0f) * 100)) : 0;
}

std::optional<float> scalar_of(double percent) {
    // NaN fails this test too. A double beyond the range of `float` must not reach the cast, whose
    // result would be undefined.
    if (!(std::abs(percent) <= std::numeric_limits<float>::max())) return std::nullopt;
    return std::clamp(static_cast<float>(percent) / 100, 0.0f, 1.0f);
}

std::string mixer_key(const std::optional<std::string>& program) {
    return program ? to_lower(*program) : "system";
}

std::vector<VolumeApp> mixer_apps(std::span<const SessionLevel> sessions) {
    std::vector<Row> rows = merge_by_program(sessions);
    // False sorts before true, hence the negated `active`. The cut comes after the sort, so silent
    // programs are the first to be dropped.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return std::pair(!row.active, to_lower(row.app.name)); });
    std::vector<VolumeApp> apps;
    for (Row& row : std::span(rows).first(std::min(rows.size(), kMaxMixerApps)))
        apps.push_back(std::move(row.app));
    return apps;
}

}  // namespace quillet::system
