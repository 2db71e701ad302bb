/*
 * Finds, replaces and removes our entries in an agent's "hooks" object. An entry is known by its
 * command text alone, so a changed command must still hold the helper's name and the table's
 * marker, or later calls will not find it. Installing first takes out our earlier entries with the
 * same routine that removal uses. A failed install may already have changed earlier events in
 * `root`, so the caller must discard it then, as json_editor does.
 */
#include "app/integrations/hook_table.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "app/integrations/hook_command.hpp"

namespace quillet::integrations {
namespace {

bool is_own_entry(const HookTable& table, const Json& entry) {
    return std::ranges::any_of(table.command_keys, [&](std::string_view key) {
        const std::string_view command = text_at(entry, key);
        return command.contains(kHelperName) && command.contains(table.marker);
    });
}

// One entry of ours is enough, so the other entries of such a group can be the user's.
bool is_own_group(const HookTable& table, const Json& element) {
    const Json& entries = member(element, "hooks");
    return table.groups && entries.is_array() &&
           std::any_of(entries.begin(), entries.end(), [&](const Json& entry) { return is_own_entry(table, entry); });
}

// Expects an array, which it rebuilds in order. A group of our entry and a user's keeps the
// user's; a group of ours alone goes whole, with its other keys. A group that was empty before is
// not ours and stays.
void remove_own_entries(const HookTable& table, Json& event) {
    const auto is_ours = [&](const Json& entry) { return is_own_entry(table, entry); };
    Json kept = Json::array();
    for (Json& element : event) {
        if (table.bare_entries && is_ours(element)) continue;
        if (is_own_group(table, element)) {
            auto& entries = element["hooks"].get_ref<Json::array_t&>();
            std::erase_if(entries, is_ours);
            if (entries.empty()) continue;
        }
        kept.push_back(std::move(element));
    }
    event = std::move(kept);
}

/// The member of that key, which is first set to `empty` when there is none. Null when it is of another type.
Json* member_like(Json& object, std::string_view key, const Json& empty) {
    Json& found = *object.emplace(std::string(key), Json(empty)).first;
    return found.type() == empty.type() ? &found : nullptr;
}

}  // namespace

bool HookTable::is_own(const Json& element) const {
    return (bare_entries && is_own_entry(*this, element)) || is_own_group(*this, element);
}

bool HookTable::holds_own(const Json& event) const {
    return event.is_array() &&
           std::any_of(event.begin(), event.end(), [&](const Json& element) { return is_own(element); });
}

// One entry under any event is enough, so true does not mean that every hook is in place.
bool HookTable::is_installed(const Json& root) const {
    const Json& events = member(root, "hooks");
    return events.is_object() &&
           std::any_of(events.begin(), events.end(), [&](const Json& event) { return holds_own(event); });
}

Result<void> HookTable::install(Json& root, std::span<const EventHook> hooks, const Translator& translator) const {
    Json* const events = member_like(root, "hooks", Json::object());
    if (!events) return fail(translator.tr(wrong_type, {{"what", R"("hooks")"}}));

    for (const EventHook& hook : hooks) {
        Json* const event = member_like(*events, hook.event, Json::array());
        if (!event) return fail(translator.tr(wrong_type, {{"what", fmt::format(R"("hooks"."{}")", hook.event)}}));
        // With an old entry of ours before a user's, the result is the user's and then the new
        // one. `hooks` should name an event once, since a second element for it would take out the
        // first if that is ours.
        remove_own_entries(*this, *event);
        event->push_back(hook.element);
    }
    return {};
}

Result<void> HookTable::remove(Json& root, const Translator& translator) const {
    const auto events = root.find("hooks");
    if (events == root.end()) return {};
    if (!events->is_object()) return fail(translator.tr(wrong_type, {{"what", R"("hooks")"}}));

    for (auto event = events->begin(); event != events->end();) {
        if (event->is_array()) remove_own_entries(*this, *event);
        // An array that was empty beforehand goes too, while a value of another type is left
        // alone. The iterator comes from erase or std::next, since an erased one cannot be
        // advanced.
        event = event->is_array() && event->empty() ? events->erase(event) : std::next(event);
    }
    if (events->empty()) root.erase(events);
    return {};
}

}  // namespace quillet::integrations
