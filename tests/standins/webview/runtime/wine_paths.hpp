// Paths between the program's world and the relay's.
#pragma once

#include <string>

namespace quillet::standin {

/// Where an absolute Windows path lies for Linux. It need not exist.
[[nodiscard]] std::string linux_path(const std::wstring& path);

/// The Windows name of a Linux path; a Windows path stays as it is.
[[nodiscard]] std::wstring windows_path(const std::string& path);

}  // namespace quillet::standin
