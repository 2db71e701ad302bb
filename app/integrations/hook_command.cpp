/*
 * Builds the command that starts the helper, and recognises the helper's path in text written
 * earlier. Both use escaped_path, so a change to the escaping also changes what is recognised.
 */
#include "app/integrations/hook_command.hpp"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/text.hpp"
#include "base/utf8.hpp"

namespace quillet::integrations {
namespace {

/// PowerShell ends a single-quoted string at each of these.
constexpr std::array<std::string_view, 5> kSingleQuotes{"'", "\u2018", "\u2019", "\u201A", "\u201B"};

/// The path as it stands between the style's quotes.
std::string escaped_path(const Path& helper, QuoteStyle style) {
    std::string path = lossy_utf8(helper.text());
    if (style == QuoteStyle::bash) {
        // The backslashes go first, because the later steps add some that must stay: C:\a$b
        // becomes C:/a\$b.
        path = replace_all(replace_all(replace_all(path, "\\", "/"), "$", "\\$"), "`", "\\`");
    } else if (style == QuoteStyle::powershell) {
        for (const std::string_view quote : kSingleQuotes)
            path = replace_all(path, quote, join({quote, quote}, ""));
    }
    return path;
}

bool is_harmless(char c) {
    return is_ascii_alnum(c) || std::string_view("-.:\\_").contains(c);
}

std::string with_forward_slashes(std::string_view text) {
    return replace_all(replace_all(text, "\\\\", "/"), "\\", "/");
}

}  // namespace

std::string quote_command(const Path& helper, QuoteStyle style, std::string_view arguments) {
    const std::string path = escaped_path(helper, style);
    // Without the leading & PowerShell would take the quoted path as a string and not run it.
    if (style == QuoteStyle::powershell) return fmt::format("& '{}' {}", path, arguments);
    // A space is not among the harmless characters, so a path under C:\Program Files gets the
    // double quotes.
    if (style == QuoteStyle::plain && std::ranges::all_of(path, is_harmless)) return join({path, arguments}, " ");
    return fmt::format("\"{}\" {}", path, arguments);
}

bool mentions_helper(std::string_view text, const Path& helper) {
    const std::string haystack = with_forward_slashes(text);
    return std::ranges::any_of(
        std::array{QuoteStyle::plain, QuoteStyle::bash, QuoteStyle::powershell},
        [&](QuoteStyle style) { return haystack.contains(with_forward_slashes(escaped_path(helper, style))); });
}

}  // namespace quillet::integrations
