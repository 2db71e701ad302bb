/*
 * Names Windows' own folders and looks files up on PATH. Both lookups turn their argument into a
 * list of file names and hand it to one search, which reads PATH afresh and gives the first match,
 * or nothing.
 */
#include "app/platform/environment.hpp"

#include <span>
#include <vector>

#include "app/platform/files.hpp"
#include "base/command_line.hpp"
#include "base/fatal.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"
#include "base/wide_buffer.hpp"

namespace quillet {
namespace {

constexpr const char* kDefaultProgramExtensions = ".COM;.EXE;.BAT;.CMD";

// Folders come before names: with tool.exe in the first folder and tool.com in the second,
// tool.exe wins even if .com is listed first.
std::optional<Path> search_path(std::span<const std::string> file_names) {
    for (const std::string& entry : split_search_path(env_var("PATH").value_or(""))) {
        const Path folder(entry);
        if (!folder.is_absolute()) continue;
        for (const std::string& name : file_names) {
            if (Path candidate = folder / name; is_file(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

Path temp_dir() {
    // GetTempPath2W came late in the life of Windows 10.
    const FARPROC newer = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTempPath2W");
    const auto get = newer ? reinterpret_cast<decltype(&GetTempPathW)>(reinterpret_cast<void*>(newer)) : GetTempPathW;
    // The lambda swaps the arguments, as GetTempPathW takes the capacity before the buffer.
    const auto folder = read_wide_text([&](wchar_t* buffer, DWORD capacity) { return get(capacity, buffer); });
    return folder ? Path(narrow(*folder)) : windows_dir() / "Temp";
}

Path windows_dir() {
    const auto folder = read_wide_text(GetSystemWindowsDirectoryW);
    ensure(folder.has_value(), "Windows names no folder of its own");
    return Path(narrow(*folder));
}

std::optional<Path> find_program(std::string_view name) {
    const std::string extensions = ascii_lower(env_var("PATHEXT").value_or(kDefaultProgramExtensions));
    std::vector<std::string> file_names;
    for (const std::string_view extension : split(extensions, ';')) {
        // An empty entry, as in ".exe;;.bat", would otherwise add the bare name to the search.
        if (!extension.empty()) file_names.push_back(std::string(name).append(extension));
    }
    return search_path(file_names);
}

std::optional<Path> find_on_path(std::string_view file_name) {
    const std::string file_names[] = {std::string(file_name)};
    return search_path(file_names);
}

}  // namespace quillet
