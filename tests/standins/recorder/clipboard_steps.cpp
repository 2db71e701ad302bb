// Steps of a program that copies and pastes.

#include <windows.h>

#include "app/platform/clipboard.hpp"
#include "base/encoding.hpp"
#include "base/text.hpp"
#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {
namespace {

constexpr int kOpenRounds = 100;

OpenedClipboard open_patiently() {
    for (int round = 0; round < kOpenRounds; ++round) {
        if (auto clipboard = open_clipboard_retry()) return *std::move(clipboard);
    }
    fail("the clipboard is occupied");
}

// Formats are keys of a JSON object and so arrive as strings: "13" is taken as the number 13, and
// a name that is no integer is looked up by clipboard_format.
std::uint32_t format_named(std::string_view name) {
    const auto standard = parse_integer<std::uint32_t>(name);
    return standard ? *standard : clipboard_format(name);
}

}  // namespace

// The text's entries are assigned and the others appended, so the text has to come first.
// Everything is decoded before the clipboard is opened, and one replace puts all formats there
// together.
void copy(const Json& step) {
    ClipboardEntries entries;
    if (const auto text = as_text(member(step, "text"))) entries = text_clipboard_entries(*text);
    for (const auto& [name, bytes] : member(step, "formats").items())
        entries.push_back({format_named(name), base64_decode(bytes.get<std::string>()).value()});
    if (!open_patiently().replace(entries)) fail("cannot copy");
}

void read_clipboard(const Json& step) {
    const std::optional<std::string> bytes = open_patiently().read(format_named(text_at(step, "format")));
    // A format that is not there is recorded as null, which keeps it apart from one that is there
    // with no bytes.
    record("clipboard", {{"bytes", bytes ? Json(base64_encode(*bytes)) : Json()}});
}

}  // namespace quillet::recorder
