/*
 * Joins paths into one line of text, so that `C:\a b.txt` becomes `"C:\a b.txt"` with a blank
 * after it, while `C:\a.txt` stays without quotes.
 */
#include "app/shelf/paste_text.hpp"

#include "base/utf8.hpp"

namespace quillet::shelf {

std::string paste_text(std::span<const Path> paths) {
    constexpr std::string_view kNeedQuotes = " &()[]{}^=;!'+,`~";
    std::string text;
    for (const Path& path : paths) {
        const std::string_view quote = path.text().find_first_of(kNeedQuotes) == std::string::npos ? "" : "\"";
        text.append(quote).append(lossy_utf8(path.text())).append(quote).push_back(' ');
    }
    return text;
}

}  // namespace quillet::shelf
