#include "app/platform/process_identity.hpp"

#include <windows.h>

#include <array>

#include "base/handle.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr DWORD kBufferUnits = 1024;

std::string image_path(const UniqueHandle& process) {
    std::array<wchar_t, kBufferUnits> path;
    DWORD length = kBufferUnits;
    if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return {};
    return narrow_lossy({path.data(), length});
}

std::uint64_t start_time(const UniqueHandle& process) {
    FILETIME created{}, unused{};
    if (!GetProcessTimes(process.get(), &created, &unused, &unused, &unused)) return 0;
    return std::uint64_t{created.dwHighDateTime} << 32 | created.dwLowDateTime;
}

/// A program that a packaged app merely started would answer with that app's id.
bool lies_in_package(std::string_view image) {
    return contains_ignore_case(image, R"(\windowsapps\)") || contains_ignore_case(image, R"(\systemapps\)");
}

std::optional<std::string> package_app_id(const UniqueHandle& process) {
    // MinGW has no header for it, and Wine no such function.
    const auto read_id = reinterpret_cast<LONG(WINAPI*)(HANDLE, UINT32*, PWSTR)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetApplicationUserModelId")));
    std::array<wchar_t, kBufferUnits> id;
    UINT32 length = kBufferUnits;
    if (!read_id || read_id(process.get(), &length, id.data()) != ERROR_SUCCESS) return std::nullopt;
    return narrow_lossy(id.data());
}

}  // namespace

ProcessIdentity process_identity(ProcessId id) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) return {};
    ProcessIdentity identity{.image = image_path(process), .start = start_time(process)};
    if (lies_in_package(identity.image)) identity.app_id = package_app_id(process);
    return identity;
}

}  // namespace quillet
