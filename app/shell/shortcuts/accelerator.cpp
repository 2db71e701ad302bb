/*
 * Turns a shortcut's text into a Hotkey and tells which hotkeys a keyboard layout may use for
 * typing. The text is lowered and split at the plus signs; the last piece goes through key_code,
 * which tries letters, numbered keys and then the two tables of names, and the pieces before it
 * must be modifiers. The table of character keys serves both jobs: it names keys for the parser
 * and marks them for may_type_character.
 */
#include "app/shell/shortcuts/accelerator.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::shell {
namespace {

struct Modifier {
    std::string_view name;
    bool Hotkey::*flag;
};

constexpr Modifier kModifiers[] = {
    {"ctrl", &Hotkey::ctrl},
    {"control", &Hotkey::ctrl},
    {"cmdorctrl", &Hotkey::ctrl},
    {"cmdorcontrol", &Hotkey::ctrl},
    {"commandorctrl", &Hotkey::ctrl},
    {"commandorcontrol", &Hotkey::ctrl},
    {"alt", &Hotkey::alt},
    {"option", &Hotkey::alt},
    {"shift", &Hotkey::shift},
    {"win", &Hotkey::win},
    {"windows", &Hotkey::win},
    {"super", &Hotkey::win},
    {"meta", &Hotkey::win},
    {"cmd", &Hotkey::win},
    {"command", &Hotkey::win},
};

struct NamedKey {
    unsigned code;
    std::string_view name;
    // Empty for a key with a single name.
    std::string_view other_name;
};

/// With the letters and digits, these are the keys that a layout puts characters on.
constexpr NamedKey kCharacterKeys[] = {
    {0x20, "space"},           {0xBA, "semicolon", ";"},    {0xBB, "equal", "="},
    {0xBC, "comma", ","},      {0xBD, "minus", "-"},        {0xBE, "period", "."},
    {0xBF, "slash", "/"},      {0xC0, "backquote", "`"},    {0xDB, "bracketleft", "["},
    {0xDC, "backslash", "\\"}, {0xDD, "bracketright", "]"}, {0xDE, "quote", "'"},
    {0xE2, "intlbackslash"},
};

// Escape has no row here, which is why parse_accelerator refuses it.
constexpr NamedKey kOtherKeys[] = {
    {0x08, "backspace"},
    {0x09, "tab"},
    {0x0D, "enter", "return"},
    {0x13, "pause"},
    {0x14, "capslock"},
    {0x21, "pageup"},
    {0x22, "pagedown"},
    {0x23, "end"},
    {0x24, "home"},
    {0x25, "arrowleft", "left"},
    {0x26, "arrowup", "up"},
    {0x27, "arrowright", "right"},
    {0x28, "arrowdown", "down"},
    {0x2C, "printscreen"},
    {0x2D, "insert", "ins"},
    {0x2E, "delete", "del"},
    {0x6A, "numpadmultiply", "nummultiply"},
    {0x6B, "numpadadd", "numadd"},
    {0x6D, "numpadsubtract", "numsubtract"},
    {0x6E, "numpaddecimal", "numdecimal"},
    {0x6F, "numpaddivide", "numdivide"},
    {0x90, "numlock"},
    {0x91, "scrolllock"},
    {0xAD, "audiovolumemute", "volumemute"},
    {0xAE, "audiovolumedown", "volumedown"},
    {0xAF, "audiovolumeup", "volumeup"},
    {0xB0, "mediatracknext"},
    {0xB1, "mediatrackprevious"},
    {0xB2, "mediastop"},
    {0xB3, "mediaplaypause"},
};

/// Keys that are named by a prefix and a number, and whose codes follow one another.
struct NumberedKeys {
    std::string_view prefix;
    unsigned first;
    unsigned last;
    unsigned first_code;
};

constexpr NumberedKeys kNumberedKeys[] = {
    {"", 0, 9, '0'}, {"digit", 0, 9, '0'}, {"numpad", 0, 9, 0x60}, {"num", 0, 9, 0x60}, {"f", 1, 24, 0x70},
};

std::optional<unsigned> find_key(std::span<const NamedKey> keys, std::string_view name) {
    for (const NamedKey& key : keys) {
        if (name == key.name || name == key.other_name) return key.code;
    }
    return std::nullopt;
}

/// `name` is in lower case.
std::optional<unsigned> key_code(std::string_view name) {
    // An empty name would match the empty other_name of the first row in find_key and come out as
    // the space bar.
    if (name.empty()) return std::nullopt;
    // Both k and keyk become K, whose virtual-key code is its ASCII capital.
    const std::string_view letter = strip_prefix(name, "key").value_or(name);
    if (letter.size() == 1 && is_ascii_lower(letter[0])) return ascii_upper(letter[0]);

    for (const NumberedKeys& keys : kNumberedKeys) {
        // A prefix that fits is not enough: numpadadd leaves add, which is no number, and goes on
        // to the tables. f5 gives 0x70 + 5 - 1 = 0x74, while f25 is out of range.
        const auto number = parse_integer<unsigned>(strip_prefix(name, keys.prefix).value_or(""));
        if (number && keys.first <= *number && *number <= keys.last) return keys.first_code + *number - keys.first;
    }
    if (const auto code = find_key(kCharacterKeys, name)) return code;
    return find_key(kOtherKeys, name);
}

}  // namespace

std::optional<Hotkey> parse_accelerator(std::string_view text) {
    const std::string lower = ascii_lower(text);
    // The pieces are views into lower, which must live as long as they do. For an empty text,
    // which a switched-off shortcut passes, split has to give one piece for back() to read.
    std::vector<std::string_view> names = split(lower, '+');
    const std::optional<unsigned> key = key_code(trim(names.back()));
    if (!key) return std::nullopt;
    names.pop_back();

    Hotkey hotkey{.key = *key};
    for (const std::string_view name : names) {
        const auto* const modifier = std::ranges::find(kModifiers, trim(name), &Modifier::name);
        if (modifier == std::end(kModifiers)) return std::nullopt;
        // Naming a modifier twice, as in Ctrl+Control+K, sets the same field again and changes
        // nothing.
        hotkey.*modifier->flag = true;
    }
    if (!hotkey.ctrl && !hotkey.alt && !hotkey.win) return std::nullopt;
    return hotkey;
}

bool may_type_character(const Hotkey& hotkey) {
    if (!hotkey.ctrl || !hotkey.alt || hotkey.win) return false;
    const unsigned key = hotkey.key;
    // Ctrl+Alt+Space may type, since 0x20 is among the character keys; Ctrl+Alt+F5 may not.
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
           std::ranges::count(kCharacterKeys, key, &NamedKey::code) > 0;
}

}  // namespace quillet::shell
