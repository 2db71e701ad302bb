// How the stand-ins keep a record that several processes write to at once.
#pragma once

#include <string_view>

#include "base/path.hpp"
#include "base/result.hpp"

namespace quillet::standin {

/// Appends `lines` to the file, which is created when it is missing, as one piece: what another process appends
/// through this at the same moment lands before or after it, never inside, even where the system does not make a
/// single append whole (Wine does not). Writers take turns by the file's path, so all of them must spell it alike.
/// Blocks while another process appends to the same file.
[[nodiscard]] Result<void> append_whole(const Path& file, std::string_view lines);

}  // namespace quillet::standin
