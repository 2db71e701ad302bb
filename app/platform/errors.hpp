// Failures of Windows calls as `Error`s; `win32_error` and `last_error` come with this header. Any thread.
#pragma once

#include <windows.h>

#include <string_view>

#include "base/result.hpp"
#include "base/system_error.hpp"

namespace quillet {

/// The system's message followed by the code, like "Unspecified error (0x80004005)".
[[nodiscard]] Error hresult_error(HRESULT status);

/// `RETURN_IF_ERROR(check_hresult(view->Navigate(url), "Navigate"));` fails with "Navigate: <message> (<code>)".
[[nodiscard]] Result<void> check_hresult(HRESULT status, std::string_view call = {});

/// For a call that returns FALSE and sets the last error.
[[nodiscard]] Result<void> check_win32(BOOL succeeded);

/// For a call that returns its error code.
[[nodiscard]] Result<void> check_win32_code(DWORD code);

}  // namespace quillet
