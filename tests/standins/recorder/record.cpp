/*
 * Keeps the record in a file named after the running program, so codex-server.exe writes
 * codex-server.exe.jsonl, and ends the process when a step cannot go on.
 */
#include "tests/standins/recorder/record.hpp"

#include <fmt/format.h>

#include "base/handle_io.hpp"
#include "base/wide.hpp"
#include "tests/standins/whole_lines.hpp"

namespace quillet::recorder {
namespace {

constexpr UINT kFailureExitCode = 99;

}  // namespace

std::wstring beside_program(std::wstring_view suffix) {
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.append(suffix);
}

void record(std::string_view what, Json details) {
    // Set last, these two replace members of the same name in the details.
    details["what"] = what;
    details["pid"] = GetCurrentProcessId();
    if (!standin::append_whole(Path(narrow_lossy(beside_program(L".jsonl"))), write_json(details) + '\n'))
        fail("cannot write the record");
}

void fail(std::string_view reason) {
    // Taken first, because the calls below may change the last error.
    const DWORD error = GetLastError();
    std::ignore =
        write_all(GetStdHandle(STD_ERROR_HANDLE), fmt::format("recorder: {} (last error {})\n", reason, error));
    ExitProcess(kFailureExitCode);
}

}  // namespace quillet::recorder
