/*
 * Puts a few small commands in the command table, where each runs on the main thread and leaves
 * the real work to Windows, the log or the message loop. An address or page name that arrives as
 * an argument has to pass a filter before it reaches `shell_open`, and one that fails it is
 * dropped without a word.
 */
#include "app/shell/small_commands.hpp"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>

#include "app/platform/registry.hpp"
#include "app/platform/shell.hpp"
#include "base/text.hpp"

namespace quillet::shell {
namespace {

// Compared as whole strings, so a listed page with anything added to it is not opened.
constexpr std::string_view kSettingsPages[] = {
    "ms-settings:network-wifi",
    "ms-settings:bluetooth",
    "ms-settings:privacy-notifications",
};

// Returns at once while the sound plays, and stays silent if the alias has no sound.
void chime() {
    PlaySoundW(L"Notification.Reminder", nullptr, SND_ALIAS | SND_NODEFAULT | SND_ASYNC);
}

void open_settings_page(std::string_view page) {
    if (std::ranges::count(kSettingsPages, page) > 0) shell_open(page);
}

void open_url(std::string_view url) {
    if (url.starts_with("http://") || url.starts_with("https://")) shell_open(url);
}

std::string windows_build_number() {
    const RegistryValue value{HKEY_LOCAL_MACHINE, R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion)",
                              "CurrentBuildNumber"};
    // A failed read gives an empty text, and the problem report then opens with an empty `w`.
    // Keeping digits only means the number needs no escaping in that address.
    std::string number = read_registry_text(value).value_or("");
    std::erase_if(number, std::not_fn(is_ascii_digit));
    return number;
}

}  // namespace

void SmallCommands::register_commands(CommandTable& table) {
    table.on_main("chime", chime);
    table.on_main("log_line", [this](const Args& args) { log_.write_log("ui  {}", args.text("message")); });
    table.on_main("open_settings_page", [](const Args& args) { open_settings_page(args.text("page")); });
    table.on_main("open_url", [](const Args& args) { open_url(args.text("url")); });
    table.on_main("quit_app", [this] { loop_.quit(0); });
    table.on_main("report_problem", [this] { report_problem(); });
}

void SmallCommands::report_problem() const {
    const std::string_view page = translator_.ui_language() == "tr" ? "tr/bildir" : "report";
    shell_open(
        fmt::format("https://{}/{}/?v={}&w={}", build_.service_host, page, build_.version, windows_build_number()));
}

}  // namespace quillet::shell
