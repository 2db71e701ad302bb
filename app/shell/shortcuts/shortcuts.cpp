/*
 * Takes the program's system-wide hotkeys and turns their presses into "shortcut" events. At the
 * start and when bindings change, register_shortcuts releases what is held, checks the rows of the
 * default table against the user's bindings, and takes the keys of those that passed. It leaves
 * out the answer keys, which hold_answer_keys takes and gives back on request. The Shortcut
 * records are the shared state: they tell what must be released, and statuses reports them to the
 * page. Suspending keeps the records, and resuming builds them anew from the current settings.
 */
#include "app/shell/shortcuts/shortcuts.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::shell {
namespace {

struct DefaultShortcut {
    std::string_view action;
    std::string_view keys;
    bool is_answer_key;
};

constexpr DefaultShortcut kSearch{"search", "Alt+Space", false};
/// Launchers like to hold the search's own keys.
constexpr std::string_view kSearchSubstitute = "Ctrl+Shift+Space";

// The order decides who keeps keys that two actions share: the earlier row.
constexpr DefaultShortcut kDefaultShortcuts[] = {
    {"togglePanel", "Ctrl+Alt+Space", false},
    kSearch,
    {"approve", "Ctrl+Shift+Enter", true},
    {"deny", "Ctrl+Shift+Backspace", true},
};

/// Empty when the user has switched it off.
std::string_view keys_of(const DefaultShortcut& shortcut, const Bindings& bindings) {
    const auto binding = bindings.find(shortcut.action);
    if (binding == bindings.end()) return shortcut.keys;
    return binding->second.enabled ? binding->second.keys : std::string_view();
}

std::optional<std::string> typed_character(const Keyboard& keyboard, const Hotkey& hotkey) {
    if (!may_type_character(hotkey)) return std::nullopt;
    for (const std::string& typed : keyboard.typed_by(hotkey)) {
        // An empty text counts as all control characters, so a layout that types nothing does not
        // object.
        if (!std::ranges::all_of(decode_utf8(typed), is_control)) return typed;
    }
    return std::nullopt;
}

}  // namespace

Shortcuts::Shortcuts(std::unique_ptr<Keyboard> keyboard, const SharedSettings& settings, Events& events, Log& log)
    : keyboard_(std::move(keyboard)), settings_(settings), events_(events), log_(log) {}

void Shortcuts::register_commands(CommandTable& table) {
    table.on_main("hold_answer_keys", [this](const Args& args) { hold_answer_keys(args.flag("on")); });
    table.on_main("shortcuts_status", [this] { return statuses(); });
    table.on_main("shortcuts_suspend", [this](const Args& args) { suspend(args.flag("suspended")); });
}

void Shortcuts::start(const Settings& settings) {
    register_shortcuts(settings.shortcuts);
}

void Shortcuts::settings_saved(const Settings& before, const Settings& now) {
    // Saving other settings leaves the hotkeys alone, including answer keys held at the moment.
    if (before.shortcuts != now.shortcuts) register_shortcuts(now.shortcuts);
}

void Shortcuts::register_shortcuts(const Bindings& bindings) {
    // Must come before the clear: the records are what tells which hotkeys to release.
    unregister_all_shortcuts();
    shortcuts_.clear();
    for (const DefaultShortcut& row : kDefaultShortcuts) {
        Shortcut shortcut{.action = row.action, .is_answer_key = row.is_answer_key};
        // Checked before it joins the vector, so is_claimed compares it with the earlier rows and
        // not with itself.
        check(shortcut, keys_of(row, bindings));
        shortcuts_.push_back(std::move(shortcut));
    }
    // A second pass, so that the substitute below is compared with the later rows too, answer keys
    // included.
    for (Shortcut& shortcut : shortcuts_) {
        if (!shortcut.hotkey || shortcut.is_answer_key) continue;
        register_shortcut(shortcut);
        // Other keys that the user picked for the search are not swapped; if they are taken, the
        // status says so.
        if (!shortcut.registered && shortcut.action == kSearch.action && keys_of(kSearch, bindings) == kSearch.keys) {
            register_substitute(shortcut);
        }
        if (!shortcut.registered) shortcut.status = "inUse";
    }
}

void Shortcuts::check(Shortcut& shortcut, std::string_view keys) const {
    const std::optional<Hotkey> hotkey = parse_accelerator(keys);
    if (hotkey) shortcut.typed = typed_character(*keyboard_, *hotkey);

    if (!hotkey) {
        shortcut.status = trim(keys).empty() ? "off" : "invalid";
    } else if (shortcut.typed) {
        shortcut.status = "typesCharacter";
    } else if (is_claimed(*hotkey)) {
        shortcut.status = "duplicate";
    } else {
        shortcut.status = "active";
        // Left empty by the other outcomes, which keeps the row from being registered or claiming
        // keys.
        shortcut.hotkey = hotkey;
    }
}

bool Shortcuts::is_claimed(const Hotkey& hotkey) const {
    return std::ranges::any_of(shortcuts_, [&](const Shortcut& shortcut) { return shortcut.hotkey == hotkey; });
}

void Shortcuts::register_substitute(Shortcut& shortcut) {
    const Hotkey substitute = parse_accelerator(kSearchSubstitute).value();
    // An answer key is free most of the time, but spoken for.
    if (is_claimed(substitute)) return;
    shortcut.hotkey = substitute;
    register_shortcut(shortcut);
    if (shortcut.registered) shortcut.instead = kSearchSubstitute;
}

void Shortcuts::register_shortcut(Shortcut& shortcut) {
    // The callback copies the action, a view of a literal in the table above, so it does not
    // depend on records that the next registration clears.
    const Result<void> taken = keyboard_->take(
        *shortcut.hotkey, [&events = events_, action = shortcut.action] { events.emit_to_island("shortcut", action); });
    shortcut.registered = taken.has_value();
    if (!taken) log_.write_log("shortcuts: {} not registered: {}", shortcut.action, taken.error().text);
}

Result<void> Shortcuts::unregister_shortcut(Shortcut& shortcut) {
    // The flag is cleared even if the release fails, so a second call does nothing.
    if (!std::exchange(shortcut.registered, false)) return {};
    return keyboard_->release(*shortcut.hotkey);
}

void Shortcuts::unregister_all_shortcuts() {
    for (Shortcut& shortcut : shortcuts_) {
        const Result<void> released = unregister_shortcut(shortcut);
        if (!released) log_.write_log("shortcuts: unregister failed: {}", released.error().text);
    }
    // The answer keys are gone as well; with the flag left on, the next request for them would
    // pass for a repeat.
    answer_keys_on_ = false;
}

void Shortcuts::hold_answer_keys(bool on) {
    if (std::exchange(answer_keys_on_, on) == on) return;
    for (Shortcut& shortcut : shortcuts_) {
        if (!shortcut.is_answer_key || !shortcut.hotkey) continue;
        if (on) {
            register_shortcut(shortcut);
        } else {
            std::ignore = unregister_shortcut(shortcut);
        }
    }
}

void Shortcuts::suspend(bool suspended) {
    if (suspended) {
        unregister_all_shortcuts();
    } else {
        register_shortcuts(settings_.get().shortcuts);
    }
}

Json Shortcuts::statuses() const {
    Json list = Json::array();
    for (const Shortcut& shortcut : shortcuts_) {
        Json status{{"id", shortcut.action}, {"status", shortcut.status}};
        if (shortcut.typed) status["typed"] = *shortcut.typed;
        if (shortcut.instead) status["instead"] = *shortcut.instead;
        list.push_back(std::move(status));
    }
    return list;
}

}  // namespace quillet::shell
