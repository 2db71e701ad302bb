#pragma once

#include <optional>
#include <string_view>

namespace quillet::shell {

/// A key with its modifiers.
struct Hotkey {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool win = false;
    /// A virtual-key code of Windows.
    unsigned key = 0;

    bool operator==(const Hotkey&) const = default;
};

/// Reads modifiers and then one key, joined by "+" and in any case: "Ctrl+Alt+Space", "super + KeyK". Nothing for a
/// text that is no such thing, for Escape, and without Ctrl, Alt or Win, since that key would be lost to all programs.
[[nodiscard]] std::optional<Hotkey> parse_accelerator(std::string_view text);

/// Whether some keyboard layout may type a character for it: Windows takes Ctrl with Alt for AltGr.
[[nodiscard]] bool may_type_character(const Hotkey& hotkey);

}  // namespace quillet::shell
