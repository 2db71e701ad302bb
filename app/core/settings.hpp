#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/log.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace quillet {

/// One global shortcut.
struct Binding {
    std::string keys;
    bool enabled = true;

    bool operator==(const Binding&) const = default;
};

inline constexpr std::array<std::string_view, 4> kShortcutActions{"togglePanel", "search", "approve", "deny"};

/// By action name.
using Bindings = std::map<std::string, Binding, std::less<>>;

/// The user's whole configuration. Texts are not checked here: whoever reads one decides what an unknown value means.
struct Settings {
    /// Empty follows the system.
    std::string language;
    std::string theme = "system";
    std::string colour = "#14213d";
    std::string accent;
    std::string size = "default";
    std::string edge = "top";
    /// Where the island sits along its edge, from 0 to 1.
    double spot = 0.5;
    bool hide_fullscreen = true;
    std::vector<std::string> at_rest = {"time"};
    /// Empty until the user has chosen; only "on" runs the file index.
    std::string search;
    bool notices = false;
    bool mascot = true;
    bool clipboard = false;
    std::string screen = "primary";
    bool autostart = false;
    std::string phone_when = "away";
    bool updates = true;
    bool hooks_installed = false;
    bool plan_relay_installed = false;
    Bindings shortcuts;
    bool agy_approvals_enabled = false;

    bool operator==(const Settings&) const = default;
};

/// Writes every key, always in the same order.
void to_json(Json& json, const Settings& settings);

/// For what the page sends: a missing key takes its default, an unknown one is ignored, a wrongly typed one fails.
[[nodiscard]] Result<Settings> settings_from_json(const Json& object);

/// For the file: a wrongly typed key is logged and keeps its default. Absent when the bytes are no JSON object.
[[nodiscard]] std::optional<Settings> read_settings(std::string_view bytes, Log& log);

}  // namespace quillet
