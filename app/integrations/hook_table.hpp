#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/translations.hpp"
#include "base/json.hpp"

namespace quillet::integrations {

/// What we append to one event's array.
struct EventHook {
    std::string_view event;
    Json element;
};

/// The "hooks" object that most agents share: an array for each event, whose elements are entries with a command, or
/// groups with a "hooks" array of such entries. Whatever is not ours keeps its value and its place, also in a group
/// that holds one of our entries.
struct HookTable {
    /// What a command of ours holds besides the helper's name.
    std::string marker{};
    /// Where an entry may have its command.
    std::vector<std::string_view> command_keys{"command"};
    /// Where the agent looks for entries: directly in an event's array, in its groups, or both.
    bool bare_entries = true;
    bool groups = true;
    /// The untranslated refusal of a "hooks" or an event of the wrong type.
    std::string_view wrong_type = "{what} has an unexpected type — Quillet has not touched it.";

    /// Whether an element of an event's array is, or holds, an entry of ours.
    [[nodiscard]] bool is_own(const Json& element) const;
    /// Whether an event's value is an array with such an element.
    [[nodiscard]] bool holds_own(const Json& event) const;
    [[nodiscard]] bool is_installed(const Json& root) const;

    /// Puts each hook last in its event, in place of our earlier entries there.
    [[nodiscard]] Result<void> install(Json& root, std::span<const EventHook> hooks,
                                       const Translator& translator) const;
    /// Takes our entries out of every event. Empty events go, and then an empty "hooks".
    [[nodiscard]] Result<void> remove(Json& root, const Translator& translator) const;
};

}  // namespace quillet::integrations
