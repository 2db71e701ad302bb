#include "app/launcher/servers/server_process.hpp"

#include <windows.h>

#include <psapi.h>
#include <winternl.h>

#include "base/handle.hpp"
#include "base/wide.hpp"

namespace quillet::launcher {
namespace {

/// The lower ids are the idle process's and the kernel's.
constexpr ProcessId kFirstProgramId = 5;
constexpr UINT kEndedExitCode = 1;

// Offsets into the 64-bit PEB, and into the RTL_USER_PROCESS_PARAMETERS that it points to.
constexpr std::uintptr_t kParametersOffset = 0x20;
constexpr std::uintptr_t kWorkingFolderOffset = 0x38;
constexpr std::uintptr_t kCommandLineOffset = 0x70;

template <class T>
std::optional<T> read_value(const UniqueHandle& process, std::uintptr_t address) {
    T value;
    if (!ReadProcessMemory(process.get(), reinterpret_cast<const void*>(address), &value, sizeof value, nullptr))
        return std::nullopt;
    return value;
}

/// 0 when it cannot be read.
std::uintptr_t parameters_address(const UniqueHandle& process) {
    PROCESS_BASIC_INFORMATION basics{};
    if (NtQueryInformationProcess(process.get(), ProcessBasicInformation, &basics, sizeof basics, nullptr) < 0)
        return 0;
    const auto peb = reinterpret_cast<std::uintptr_t>(basics.PebBaseAddress);
    return read_value<std::uintptr_t>(process, peb + kParametersOffset).value_or(0);
}

std::optional<std::string> read_process_params(const UniqueHandle& process, std::uintptr_t address) {
    const auto string = read_value<UNICODE_STRING>(process, address);
    if (!string || !string->Buffer) return std::nullopt;
    std::wstring text(string->Length / sizeof(wchar_t), L'\0');
    if (!ReadProcessMemory(process.get(), string->Buffer, text.data(), text.size() * sizeof(wchar_t), nullptr))
        return std::nullopt;
    return narrow_lossy(text);
}

std::uint64_t private_bytes(const UniqueHandle& process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    if (!GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters))
        return 0;
    return counters.PrivateUsage;
}

}  // namespace

bool is_other_program(ProcessId id) {
    return id >= kFirstProgramId && id != GetCurrentProcessId();
}

std::optional<ProcessDetails> process_details(ProcessId id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, id));
    const std::uintptr_t parameters = process ? parameters_address(process) : 0;
    if (parameters == 0) return std::nullopt;
    std::optional<std::string> folder = read_process_params(process, parameters + kWorkingFolderOffset);
    if (!folder) return std::nullopt;
    return ProcessDetails{
        .working_folder = *std::move(folder),
        .command_line = read_process_params(process, parameters + kCommandLineOffset).value_or(std::string()),
        .memory = private_bytes(process),
    };
}

bool end_process(const ProcessRun& run) {
    if (!is_other_program(run.id)) return false;
    // While the handle is open, the id cannot go to another process.
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, run.id));
    return process && process_identity(run.id).start == run.start && TerminateProcess(process.get(), kEndedExitCode);
}

}  // namespace quillet::launcher
