#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/feature.hpp"
#include "app/core/shared_settings.hpp"
#include "app/shell/shortcuts/keyboard.hpp"

namespace quillet::shell {

/// The system-wide shortcuts, which reach the page as "shortcut" with their action's name. The keys that approve and
/// deny belong to other programs except while the page asks for them. Main thread only.
class Shortcuts final : public Feature {
public:
    Shortcuts(std::unique_ptr<Keyboard> keyboard, const SharedSettings& settings, Events& events, Log& log);

    void register_commands(CommandTable& table) override;
    void start(const Settings& settings) override;
    void settings_saved(const Settings& before, const Settings& now) override;

private:
    /// One action, and what became of it at the last registration.
    struct Shortcut {
        std::string_view action;
        bool is_answer_key = false;
        std::string_view status;
        /// Present when it passed every check.
        std::optional<Hotkey> hotkey;
        std::optional<std::string> typed;
        std::optional<std::string_view> instead;
        bool registered = false;
    };

    void register_shortcuts(const Bindings& bindings);
    void check(Shortcut& shortcut, std::string_view keys) const;
    [[nodiscard]] bool is_claimed(const Hotkey& hotkey) const;
    void register_substitute(Shortcut& shortcut);
    void register_shortcut(Shortcut& shortcut);
    [[nodiscard]] Result<void> unregister_shortcut(Shortcut& shortcut);
    void unregister_all_shortcuts();
    void hold_answer_keys(bool on);
    void suspend(bool suspended);
    [[nodiscard]] Json statuses() const;

    std::unique_ptr<Keyboard> keyboard_;
    const SharedSettings& settings_;
    Events& events_;
    Log& log_;
    std::vector<Shortcut> shortcuts_;
    bool answer_keys_on_ = false;
};

}  // namespace quillet::shell
