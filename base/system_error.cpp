#include "base/system_error.hpp"

#include <windows.h>

#include <fmt/format.h>

#include "base/handle.hpp"
#include "base/text.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

ErrorKind kind_of(DWORD code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ErrorKind::not_found;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return ErrorKind::already_exists;
        case ERROR_ACCESS_DENIED: return ErrorKind::access_denied;
        default: return ErrorKind::other;
    }
}

}  // namespace

std::string system_message(unsigned long code, const std::string& otherwise) {
    constexpr DWORD kFlags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    UniqueLocal<wchar_t*> text;
    const DWORD length = FormatMessageW(kFlags, nullptr, code, 0, reinterpret_cast<wchar_t*>(text.put()), 0, nullptr);
    if (length == 0) return otherwise;
    return std::string(trim_ascii(narrow_lossy({text.get(), length})));
}

Error win32_error(unsigned long code) {
    return {fmt::format("{} (os error {})", system_message(code), code), kind_of(code)};
}

Error last_error() {
    return win32_error(GetLastError());
}

}  // namespace quillet
