#pragma once

#include <string_view>

namespace quillet {

/// Opens a URL, a Windows settings address or a file with its handler, in another process. Nothing is waited for and no
/// failure is reported. Opening a program runs it, so the caller vouches for the target. Any thread.
void shell_open(std::string_view target);

}  // namespace quillet
