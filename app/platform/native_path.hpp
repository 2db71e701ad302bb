#pragma once

#include <string>

#include "base/path.hpp"

namespace quillet {

/// The path for a Win32 file call: absolute, normalised, and with the "\\?\" prefix where its length needs one. The
/// shell does not take that prefix. A path that is empty or holds a NUL gives the empty string, which names no file.
[[nodiscard]] std::wstring native_path(const Path& path);

/// The way back: without the "\\?\" prefix, unless the path would name another file then.
[[nodiscard]] Path path_from_native(std::wstring_view native);

/// A spelling that names exactly this file. Win32 drops the dots and blanks that close a name and takes a name like
/// "nul" for a device, so such a path keeps or gains the "\\?\" prefix, under which every name stays as written. Other
/// paths, and those with "." or ".." in them or not absolute, are given back as they are.
[[nodiscard]] Path exact_path(const Path& path);

}  // namespace quillet
