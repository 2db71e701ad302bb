/*
 * Asks in a message box whether to fetch the missing WebView2 Runtime, and opens the download page
 * on a yes. The languages of Windows go to the translator before the question is translated, so
 * that the box can already use them.
 */
#include "app/shell/missing_runtime.hpp"

#include <windows.h>

#include <array>

#include "app/platform/shell.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet::shell {
namespace {

std::vector<std::string> preferred_languages() {
    std::array<wchar_t, 512> buffer{};
    ULONG count = 0;
    ULONG length = buffer.size();
    // A list that outgrows the buffer fails like any other error and gives no languages.
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &length)) return {};

    // The length counts the terminators too: "de-DE\0en-US\0\0" splits into both names and empty
    // pieces, which the loop drops.
    const std::string list = narrow_lossy({buffer.data(), length});
    std::vector<std::string> languages;
    for (const std::string_view language : split(list, '\0')) {
        if (!language.empty()) languages.emplace_back(language);
    }
    return languages;
}

}  // namespace

void offer_webview_runtime(std::string_view download_host, Translator& translator, Log& log) {
    log.write_log("the WebView2 Runtime is missing");
    // There will be no page to report the system's languages.
    translator.store_system_languages(preferred_languages());
    const std::string question = translator.tr(
        "Quillet needs Microsoft Edge WebView2, which is missing on this computer. Download it from Microsoft? Once it "
        "is installed, open Quillet again.");
    const UINT style = MB_YESNO | MB_ICONINFORMATION | MB_SETFOREGROUND;
    if (MessageBoxW(nullptr, widen(question).c_str(), L"Quillet", style) == IDYES) {
        shell_open(fmt::format("https://{}/fwlink/p/?LinkId=2124703", download_host));
    }
}

}  // namespace quillet::shell
