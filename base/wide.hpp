// Text to and from the wide strings of Windows calls. Windows only; any thread.
#pragma once

#include <string>
#include <string_view>

namespace quillet {

/// Undoes `narrow` exactly. Broken UTF-8 from elsewhere becomes U+FFFD.
[[nodiscard]] std::wstring widen(std::string_view text);

/// For names that may go back to Windows: an unpaired surrogate is kept (see utf8.hpp).
[[nodiscard]] std::string narrow(std::wstring_view text);

/// For text that is shown, compared or stored: always valid UTF-8, an unpaired surrogate becoming U+FFFD.
[[nodiscard]] std::string narrow_lossy(std::wstring_view text);

}  // namespace quillet
