#include "base/this_process.hpp"

#include <windows.h>

#include <winternl.h>

#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "base/handle.hpp"
#include "base/scope_exit.hpp"
#include "base/system_error.hpp"
#include "base/wide.hpp"
#include "base/wide_buffer.hpp"

// Tokens are read through ntdll, which every process has loaded. The usual calls live in advapi32, and loading that
// with the libraries behind it would be the larger part of what the hook helper adds to an empty program.
extern "C" {
NTSTATUS NTAPI NtOpenProcessToken(HANDLE process, ACCESS_MASK access, HANDLE* token);
NTSTATUS NTAPI NtQueryInformationToken(HANDLE token, TOKEN_INFORMATION_CLASS kind, void* buffer, ULONG capacity,
                                       ULONG* size);
}

namespace quillet {

std::optional<std::string> env_var(std::string_view name) {
    const std::wstring wide_name = widen(name);
    const auto value = read_wide_text(
        [&](wchar_t* buffer, DWORD capacity) { return GetEnvironmentVariableW(wide_name.c_str(), buffer, capacity); });
    if (!value) return std::nullopt;
    return narrow(*value);
}

std::vector<std::string> process_arguments() {
    return split_command_line(narrow(GetCommandLineW()));
}

Result<Path> executable_path() {
    const auto path =
        read_wide_text([](wchar_t* buffer, DWORD capacity) { return GetModuleFileNameW(nullptr, buffer, capacity); });
    if (!path) return fail(last_error());
    return Path(narrow(*path));
}

Path system_program(std::string_view name) {
    const auto folder = read_wide_text(GetSystemDirectoryW);
    ensure(folder.has_value(), "Windows names no system folder");
    return Path(narrow(*folder)) / name;
}

std::optional<std::string> process_user_sid(void* process) {
    UniqueHandle token;
    if (!NT_SUCCESS(NtOpenProcessToken(process, TOKEN_QUERY, token.put()))) return std::nullopt;

    struct {
        TOKEN_USER token;
        BYTE room_for_sid[SECURITY_MAX_SID_SIZE];
    } user;
    DWORD size = 0;
    if (!NT_SUCCESS(NtQueryInformationToken(token.get(), TokenUser, &user, sizeof user, &size))) return std::nullopt;

    UNICODE_STRING text{};
    if (!NT_SUCCESS(RtlConvertSidToUnicodeString(&text, user.token.User.Sid, TRUE))) return std::nullopt;
    const ScopeExit free_text([&] { RtlFreeUnicodeString(&text); });
    return narrow({text.Buffer, text.Length / sizeof(wchar_t)});
}

Result<std::string> current_user_sid() {
    auto sid = process_user_sid(GetCurrentProcess());
    if (!sid) return fail("cannot resolve current user SID");
    return *std::move(sid);
}

}  // namespace quillet
