/*
 * Converts settings to and from JSON through one table that pairs each key with a member of
 * `Settings`. Both readers start from the defaults and pass each key to `read_member`, where the
 * member's type selects the `read` overload. They differ in what a bad value does:
 * `settings_from_json` fails as a whole, while `read_settings` logs the key and goes on.
 */
#include "app/core/settings.hpp"

#include <algorithm>
#include <variant>

#include "app/core/args.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

// A new member type needs an alternative in this variant and a `read` overload to match.
struct Field {
    std::string_view key;
    std::variant<std::string Settings::*, bool Settings::*, double Settings::*, std::vector<std::string> Settings::*,
                 Bindings Settings::*>
        member;
};

// A member without a row here is neither saved nor loaded. Renaming a key makes the value saved
// under the old one be ignored, so the default returns.
constexpr Field kFields[] = {
    {"language", &Settings::language},
    {"theme", &Settings::theme},
    {"colour", &Settings::colour},
    {"accent", &Settings::accent},
    {"size", &Settings::size},
    {"edge", &Settings::edge},
    {"spot", &Settings::spot},
    {"hideFullscreen", &Settings::hide_fullscreen},
    {"atRest", &Settings::at_rest},
    {"search", &Settings::search},
    {"notices", &Settings::notices},
    {"mascot", &Settings::mascot},
    {"clipboard", &Settings::clipboard},
    {"screen", &Settings::screen},
    {"autostart", &Settings::autostart},
    {"phoneWhen", &Settings::phone_when},
    {"updates", &Settings::updates},
    {"hooksInstalled", &Settings::hooks_installed},
    {"planRelayInstalled", &Settings::plan_relay_installed},
    {"shortcuts", &Settings::shortcuts},
    {"agyApprovalsEnabled", &Settings::agy_approvals_enabled},
};

// Each reader leaves its target as it was when it fails.

template <class T>
Result<void> read_scalar(const Json& value, bool fits, std::string_view expected, T& target) {
    // Checked before `get_to`, which may throw on a value of another type; callers get an error
    // result instead.
    if (!fits) return fail(type_mismatch(value, expected));
    value.get_to(target);
    return {};
}

Result<void> read(const Json& value, std::string& target) {
    return read_scalar(value, value.is_string(), "a string", target);
}

Result<void> read(const Json& value, bool& target) {
    return read_scalar(value, value.is_boolean(), "a boolean", target);
}

Result<void> read(const Json& value, double& target) {
    // Integers count as numbers, so `1` is read as 1.0. The range is not checked.
    return read_scalar(value, value.is_number(), "a number", target);
}

Result<void> read(const Json& value, std::vector<std::string>& target) {
    ASSIGN_OR_RETURN(target, read_texts(value));
    return {};
}

Result<void> read(const Json& value, Bindings& target) {
    if (!value.is_object()) return fail(type_mismatch(value, "an object"));
    // Filled apart from the target, so that a bad third entry does not leave the first two behind.
    Bindings bindings;
    for (const auto& [action, entry] : value.items()) {
        if (!entry.is_object()) return fail(type_mismatch(entry, "an object"));
        // Starts from the defaults of `Binding`: `{"search": {"enabled": false}}` yields empty
        // keys and a disabled shortcut. Action names are not compared with `kShortcutActions`.
        Binding& binding = bindings[action];
        if (entry.contains("keys")) RETURN_IF_ERROR(read(entry["keys"], binding.keys));
        if (entry.contains("enabled")) RETURN_IF_ERROR(read(entry["enabled"], binding.enabled));
    }
    target = std::move(bindings);
    return {};
}

Result<void> read_member(std::string_view key, const Json& value, Settings& settings) {
    const auto* field = std::ranges::find(kFields, key, &Field::key);
    // An unknown key is a success, so settings that hold one still load; it is lost at the next
    // save.
    if (field == std::end(kFields)) return {};
    return std::visit([&](auto member) { return read(value, settings.*member); }, field->member);
}

}  // namespace

// Stays outside the unnamed namespace: the JSON library finds it by argument-dependent lookup,
// which would not see it in there.
static void to_json(Json& json, const Binding& binding) {
    json = {{"keys", binding.keys}, {"enabled", binding.enabled}};
}

void to_json(Json& json, const Settings& settings) {
    json = Json::object();
    for (const Field& field : kFields) {
        std::visit([&](auto member) { json[field.key] = settings.*member; }, field.member);
    }
}

Result<Settings> settings_from_json(const Json& object) {
    if (!object.is_object()) return fail(type_mismatch(object, "an object"));
    Settings settings;
    for (const auto& [key, value] : object.items())
        RETURN_IF_ERROR(read_member(key, value, settings));
    return settings;
}

std::optional<Settings> read_settings(std::string_view bytes, Log& log) {
    const std::string_view text = without_bom(bytes);
    // A blank file means the defaults, not an unusable file. The byte order mark is taken off
    // first, as it is not among the characters skipped here.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Settings{};

    const Result<Json> object = read_json(text);
    if (!object || !object->is_object()) return std::nullopt;

    Settings settings;
    for (const auto& [key, value] : object->items()) {
        // One bad key does not cost the others: `{"theme": 5, "size": "large"}` keeps the theme
        // "system" and takes the size "large".
        if (!read_member(key, value, settings)) {
            log.write_log("settings.json: {} is not usable — its default is used instead", key);
        }
    }
    return settings;
}

}  // namespace quillet
