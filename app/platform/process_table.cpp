#include "app/platform/process_table.hpp"

#include <windows.h>

#include <tlhelp32.h>

#include <cwchar>

#include "app/platform/process_identity.hpp"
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
    const std::string image = process_identity(process).image;
    if (image.empty()) return std::nullopt;
    return image.substr(image.rfind('\\') + 1);
}

}  // namespace quillet
