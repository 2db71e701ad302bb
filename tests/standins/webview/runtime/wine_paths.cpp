/*
 * Translates paths between Windows and Linux through two functions that Wine adds to kernel32,
 * which is why they are looked up by name at run time.
 */
#include "tests/standins/webview/runtime/wine_paths.hpp"

#include <windows.h>

#include "base/wide.hpp"

namespace quillet::standin {
namespace {

/// Calls one of Wine's two converters; empty when it fails.
template <class To, class From>
std::basic_string<To> convert(const char* converter, const From* path) {
    const auto address = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), converter));
    To* converted = reinterpret_cast<To* (*)(const From*)>(address)(path);
    if (!converted) return {};
    std::basic_string<To> result = converted;
    // The converter allocates its result on the process heap, so it is copied first and then freed
    // here.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

}  // namespace

std::string linux_path(const std::wstring& path) {
    std::string converted = convert<char>("wine_get_unix_file_name", path.c_str());
    const size_t separator = path.find_last_of(L"\\/");
    // If only C:\a exists, C:\a\b\c.txt fails, C:\a\b converts, and c.txt is appended to that.
    if (!converted.empty() || separator == std::wstring::npos) return converted;
    // Wine converts a path only when its folder exists.
    return linux_path(path.substr(0, separator)) + "/" + narrow(path.substr(separator + 1));
}

std::wstring windows_path(const std::string& path) {
    return path.starts_with('/') ? convert<wchar_t>("wine_get_dos_file_name", path.c_str()) : widen(path);
}

}  // namespace quillet::standin
