#include "app/platform/process_table.hpp"

#include <windows.h>

#include <tlhelp32.h>

#include <array>
#include <cwchar>

#include "base/handle.hpp"
#include "base/wide.hpp"

namespace quillet {

ProcessTable process_table() {
    ProcessTable table;
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return table;

    PROCESSENTRY32W entry{.dwSize = sizeof entry};
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        const std::wstring_view name(entry.szExeFile, wcsnlen(entry.szExeFile, std::size(entry.szExeFile)));
        table[entry.th32ProcessID] = {entry.th32ParentProcessID, narrow_lossy(name)};
    }
    return table;
}

std::optional<std::string> process_exe_name(ProcessId process) {
    const UniqueHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    std::array<wchar_t, 1024> buffer;
    auto size = static_cast<DWORD>(buffer.size());
    if (!handle || !QueryFullProcessImageNameW(handle.get(), 0, buffer.data(), &size)) return std::nullopt;
    const std::wstring_view path(buffer.data(), size);
    return narrow_lossy(path.substr(path.rfind(L'\\') + 1));
}

}  // namespace quillet
