/*
 * Turns a failed HRESULT, BOOL or returned error code into an `Error`, and success into an empty
 * result.
 */
#include "app/platform/errors.hpp"

#include <fmt/format.h>

namespace quillet {

Error hresult_error(HRESULT status) {
    const auto bits = static_cast<DWORD>(status);
    const bool wraps_win32 = HRESULT_FACILITY(status) == FACILITY_WIN32;
    // 0x80070005 wraps the Win32 code 5: message and kind are looked up for 5, while the text
    // still shows 0x80070005.
    const DWORD code = wraps_win32 ? HRESULT_CODE(bits) : bits;
    return {fmt::format("{} (0x{:08X})", system_message(code), bits), win32_error(code).kind};
}

Result<void> check_hresult(HRESULT status, std::string_view call) {
    if (SUCCEEDED(status)) return {};
    Error error = hresult_error(status);
    if (!call.empty()) error.text = fmt::format("{}: {}", call, error.text);
    return fail(std::move(error));
}

Result<void> check_win32(BOOL succeeded) {
    if (!succeeded) return fail(last_error());
    return {};
}

Result<void> check_win32_code(DWORD code) {
    if (code != ERROR_SUCCESS) return fail(win32_error(code));
    return {};
}

}  // namespace quillet
