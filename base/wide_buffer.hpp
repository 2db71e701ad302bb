#pragma once

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

namespace quillet {

/// Runs `call(buffer, capacity)` with ever more room until the text fits. It suits the Windows calls that return the
/// text's length, at least the capacity when that was too small, and 0 with a last error when they fail. Absent on a
/// failure, with the last error still set.
template <class Call>
[[nodiscard]] std::optional<std::wstring> read_wide_text(Call call) {
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        SetLastError(ERROR_SUCCESS);
        const std::size_t length = call(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0 && GetLastError() != ERROR_SUCCESS) return std::nullopt;
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(std::max(length + 1, text.size() * 2));
    }
}

}  // namespace quillet
