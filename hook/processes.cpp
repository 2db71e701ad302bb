#include "hook/processes.hpp"

#include <winternl.h>

#include "base/wide.hpp"
#include "base/wide_buffer.hpp"
#include "hook/ancestors.hpp"

namespace quillet::hook {
namespace {

/// Asks the process itself: a snapshot of all processes would cost more than the rest of the helper's run.
std::optional<ProcessOrigin> origin_of(std::uint32_t process_id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process) return std::nullopt;
    PROCESS_BASIC_INFORMATION basics;
    FILETIME created, exited, kernel, user;
    if (!NT_SUCCESS(
            NtQueryInformationProcess(process.get(), ProcessBasicInformation, &basics, sizeof basics, nullptr)) ||
        !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) {
        return std::nullopt;
    }
    return ProcessOrigin{.parent_id = static_cast<std::uint32_t>(basics.InheritedFromUniqueProcessId),
                         .created = std::uint64_t{created.dwHighDateTime} << 32 | created.dwLowDateTime};
}

}  // namespace

std::vector<std::uint32_t> ancestor_pids() {
    return ancestors_of(GetCurrentProcessId(), origin_of);
}

std::string current_folder() {
    const auto folder =
        read_wide_text([](wchar_t* buffer, DWORD capacity) { return GetCurrentDirectoryW(capacity, buffer); });
    return folder ? narrow_lossy(*folder) : std::string();
}

}  // namespace quillet::hook
