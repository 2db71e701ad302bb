/*
 * Plays a script of steps and records what it was started with, so that a test can put this
 * program in another's place. The entry point collects the arguments, and run writes the start
 * record, loads the steps and hands each to the function that its "do" names. Steps run one after
 * another on the main thread, and one that fails ends the process there. When all have returned,
 * the exit code is 0.
 */
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <span>

#include "base/handle.hpp"
#include "base/handle_io.hpp"
#include "base/wide.hpp"
#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {
namespace {

struct Verb {
    std::string_view name;
    void (*play)(const Json& step);
};

// A new step needs a row here as well as its declaration in steps.hpp.
constexpr std::array kVerbs{
    Verb{"read", read_input},
    Verb{"print", print_text},
    Verb{"exit", exit_with_code},
    Verb{"stay", stay},
    Verb{"launch", launch},
    Verb{"window", show_window},
    Verb{"look", look},
    Verb{"pointer", move_pointer},
    Verb{"button", set_button},
    Verb{"keys", press_keys},
    Verb{"hotkey", hold_hotkey},
    Verb{"post", post_message},
    Verb{"listen", listen_on_port},
    Verb{"copy", copy},
    Verb{"clipboard", read_clipboard},
};

Json environment() {
    Json variables = Json::object();
    const Unique<wchar_t*, FreeEnvironmentStringsW> block(GetEnvironmentStringsW());
    // The block is a run of null-terminated strings closed by an empty one, which ends the loop.
    for (const wchar_t* next = block.get(); *next; next += std::wcslen(next) + 1) {
        const std::string entry = narrow_lossy(next);
        // A name may begin with an equals sign.
        const std::size_t equals = entry.find('=', 1);
        // The search starts at 1, so "=C:=C:\work" splits into the name "=C:" and the value
        // "C:\work".
        variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    return variables;
}

std::string working_folder() {
    std::wstring folder(UNICODE_STRING_MAX_CHARS, L'\0');
    // The call returns the length without the terminating null, so resizing to it leaves just the
    // path.
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return narrow_lossy(folder);
}

// Steps on the command line win over the file beside the program. With neither, the empty array
// makes a program that records its start and exits.
std::string script(const std::vector<std::string>& arguments) {
    if (arguments.size() >= 2 && arguments[0] == "--steps") return arguments[1];
    const UniqueHandle file(CreateFileW(beside_program(L".steps").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    return file ? read_to_end(file.get()) : "[]";
}

void run(const std::vector<std::string>& arguments) {
    // Recorded before the script is read, so even a program with a broken script leaves its start
    // line.
    record("start", {{"commandLine", narrow_lossy(GetCommandLineW())},
                     {"arguments", arguments},
                     {"folder", working_folder()},
                     {"environment", environment()}});
    const Result<Json> steps = read_json(script(arguments));
    if (!steps || !steps->is_array()) fail("the steps are no JSON array");
    for (const Json& step : *steps) {
        const auto verb = std::ranges::find(kVerbs, text_at(step, "do"), &Verb::name);
        // An unknown name is noticed only when its turn comes, after the earlier steps have taken
        // effect.
        if (verb == kVerbs.end()) fail("unknown step " + write_json(step));
        verb->play(step);
    }
}

}  // namespace
}  // namespace quillet::recorder

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::vector<std::string> arguments;
    for (const wchar_t* argument : std::span(__wargv, __argc).subspan(1)) {
        arguments.push_back(quillet::narrow_lossy(argument));
    }
    quillet::recorder::run(arguments);
    return 0;
}
