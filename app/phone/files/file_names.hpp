// The names and types of the files that travel between this computer and a phone. Nothing here touches the disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/path.hpp"

namespace quillet::phone {

/// Whatever the sender called it, a name that Windows takes as one ordinary file in the folder at hand: no path, no
/// stream, no device, and nothing that Windows would trim off.
[[nodiscard]] std::string clean_incoming_name(std::string_view name);

/// The name itself for 1; then "photo (2).jpg" and so on.
[[nodiscard]] std::string numbered_name(std::string_view name, std::uint64_t number);

[[nodiscard]] std::string_view mime_type(const Path& path);

}  // namespace quillet::phone
