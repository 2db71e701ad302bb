// How this copy of the program came onto the machine. Any thread.
#pragma once

namespace quillet {

/// Whether it runs from inside a Windows package. The answer never changes.
[[nodiscard]] bool is_packaged();

/// Whether the installer put it here: it is not packaged, and "uninstall.exe" lies beside it.
[[nodiscard]] bool is_installed_copy();

}  // namespace quillet
