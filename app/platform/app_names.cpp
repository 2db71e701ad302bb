/*
 * Turns an executable name, path or application id into a short label. Two tables are tried first,
 * exact names before fragments, because a fragment could also match an unrelated program.
 * Otherwise the label is cut out of the name itself.
 */
#include "app/platform/app_names.hpp"

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

struct KnownApp {
    std::string_view key;
    std::string_view shown;
};

// Compared with the lower-cased input, so keys in both tables must be written in lower case.
constexpr KnownApp kByWholeName[] = {
    {"code.exe", "VS Code"},        {"windowsterminal.exe", "Terminal"},
    {"explorer.exe", "Explorer"},   {"powershell.exe", "PowerShell"},
    {"pwsh.exe", "PowerShell"},     {"winword.exe", "Word"},
    {"powerpnt.exe", "PowerPoint"}, {"snippingtool.exe", "Snipping Tool"},
};

/// The first that occurs anywhere in the name counts.
constexpr KnownApp kByPartOfName[] = {
    {"spotify", "Spotify"},
    {"zunemusic", "Media Player"},
    {"zunevideo", "Films & TV"},
    {"msedge", "Edge"},
    {"chrome", "Chrome"},
    {"firefox", "Firefox"},
    {"308046b0af4a39cb", "Firefox"},
    {"brave", "Brave"},
    {"opera", "Opera"},
    {"vivaldi", "Vivaldi"},
    {"vlc", "VLC"},
    {"itunes", "iTunes"},
    {"applemusic", "Apple Music"},
    {"tidal", "TIDAL"},
    {"deezer", "Deezer"},
    {"foobar2000", "foobar2000"},
    {"discord", "Discord"},
};

/// Of "Family_publisher!Entry", the entry; or the family, when the entry is only called "App".
std::string_view without_package(std::string_view name) {
    // "Contoso.Notes_abc!App" gives "Contoso.Notes", from which `last_word` then keeps "Notes".
    const auto parts = split_once(name, "!");
    if (!parts) return name;
    const auto [package, entry] = *parts;
    return equals_ignore_case(entry, "app") ? package.substr(0, package.find('_')) : entry;
}

std::string_view last_word(std::string_view name) {
    constexpr std::string_view kExtension = ".exe";
    // Without a separator the search gives npos, and adding 1 wraps to 0, so nothing is removed.
    name.remove_prefix(name.find_last_of("\\/") + 1);
    if (ends_with_ignore_case(name, kExtension)) name.remove_suffix(kExtension.size());
    const std::string_view after_dot = name.substr(name.rfind('.') + 1);
    return after_dot.empty() ? name : after_dot;
}

}  // namespace

std::string app_display_name(std::string_view name) {
    const std::string lower = to_lower(name);
    for (const auto& [key, shown] : kByWholeName) {
        if (lower == key) return std::string(shown);
    }
    for (const auto& [key, shown] : kByPartOfName) {
        if (lower.contains(key)) return std::string(shown);
    }
    // Works on the original spelling, not on `lower`, so "myTool.exe" becomes "MyTool" with its
    // inner capital intact.
    const std::string_view word = last_word(without_package(name));
    const std::string_view initial = take_chars(word, 1);
    return to_upper(initial).append(word.substr(initial.size()));
}

}  // namespace quillet
