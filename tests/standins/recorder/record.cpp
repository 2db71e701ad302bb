#include "tests/standins/recorder/record.hpp"

#include <fmt/format.h>

#include "base/handle.hpp"
#include "base/handle_io.hpp"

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
    details["what"] = what;
    details["pid"] = GetCurrentProcessId();
    const UniqueHandle file(CreateFileW(beside_program(L".jsonl").c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
    if (!file) fail("cannot open the record");
    std::ignore = write_all(file.get(), write_json(details) + '\n');
}

void fail(std::string_view reason) {
    const DWORD error = GetLastError();
    std::ignore =
        write_all(GetStdHandle(STD_ERROR_HANDLE), fmt::format("recorder: {} (last error {})\n", reason, error));
    ExitProcess(kFailureExitCode);
}

}  // namespace quillet::recorder
