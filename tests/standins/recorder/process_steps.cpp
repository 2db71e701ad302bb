/*
 * Steps that read, write, start a child and end or hold the process, all working on the standard
 * handles this program was given. A child gets the same handles, so it can keep a pipe open after
 * its parent has gone. Some steps do not return, and those after them in the script are never
 * played.
 */
#include "base/handle.hpp"
#include "base/handle_io.hpp"
#include "base/wide.hpp"
#include "tests/standins/recorder/record.hpp"
#include "tests/standins/recorder/steps.hpp"

namespace quillet::recorder {
namespace {

// CreateProcessW passes on only handles marked as inheritable, even when told to inherit.
HANDLE inheritable(DWORD standard_handle) {
    const HANDLE handle = GetStdHandle(standard_handle);
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return handle;
}

// Asks for one byte at a time and stops at the wanted count, so what follows is left for a later
// step. The end of the input or an error returns what has come so far.
std::string read_bytes(HANDLE input, std::size_t wanted) {
    std::string text;
    char byte = 0;
    for (DWORD count = 0; text.size() < wanted && ReadFile(input, &byte, 1, &count, nullptr) && count > 0;) {
        text += byte;
    }
    return text;
}

}  // namespace

void read_input(const Json& step) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const auto bytes = as_unsigned(member(step, "bytes"));
    // Without a count this blocks until the writer closes its end, so a peer that waits for an
    // answer needs "bytes".
    record("input", {{"text", bytes ? read_bytes(input, *bytes) : read_to_end(input)}});
}

void print_text(const Json& step) {
    std::ignore = write_all(GetStdHandle(STD_OUTPUT_HANDLE), text_at(step, "text"));
}

void exit_with_code(const Json& step) {
    ExitProcess(step.value("code", 0U));
}

void stay(const Json&) {
    // Asking for the desktop keeps it, and with it the clipboard, alive under Wine.
    GetDesktopWindow();
    // Written before the sleep, this line tells a watching test that the earlier steps are done.
    record("stay");
    Sleep(INFINITE);
}

void launch(const Json& step) {
    STARTUPINFOW startup{.cb = sizeof startup,
                         .dwFlags = STARTF_USESTDHANDLES,
                         .hStdInput = inheritable(STD_INPUT_HANDLE),
                         .hStdOutput = inheritable(STD_OUTPUT_HANDLE),
                         .hStdError = inheritable(STD_ERROR_HANDLE)};
    PROCESS_INFORMATION child{};
    // CreateProcessW may write into the command line, so it needs a buffer of its own.
    std::wstring command_line = widen(text_at(step, "commandLine"));
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &child)) {
        fail("cannot start the child");
    }
    const UniqueHandle process(child.hProcess);
    const UniqueHandle thread(child.hThread);
    record("launch", {{"child", child.dwProcessId}});
    // Closing the handles on return does not end the child, which runs on beside the next steps.
    if (!step.value("wait", true)) return;

    DWORD code = 0;
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &code);
    // Passes the child's exit code on as this program's own, so a launch that waits is the last
    // step played.
    ExitProcess(code);
}

}  // namespace quillet::recorder
