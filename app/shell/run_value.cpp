/*
 * Writes and reads back the quoted login command, and also reads commands without quotes.
 */
#include "app/shell/run_value.hpp"

#include "base/text.hpp"
#include "base/unicode.hpp"

namespace quillet::shell {

std::string run_value_for(const Path& program) {
    return '"' + program.text() + "\" --autostart";
}

Path program_in_run_value(std::string_view command) {
    command = trim(command);
    if (const auto quoted = strip_prefix(command, "\"")) return Path(quoted->substr(0, quoted->find('"')));

    constexpr std::string_view kEnding = ".exe";
    // Unquoted, a space may belong to the path, so the first .exe ends it: C:\My Apps\q.exe
    // --autostart gives C:\My Apps\q.exe.
    const std::size_t ending = ascii_lower(command).find(kEnding);
    return Path(ending == std::string::npos ? command : command.substr(0, ending + kEnding.size()));
}

}  // namespace quillet::shell
