// Keeping other users out; `process_user_sid` and `current_user_sid` come with this header. Any thread.
#pragma once

#include <string>
#include <string_view>

#include "base/handle.hpp"
#include "base/path.hpp"
#include "base/result.hpp"
#include "base/this_process.hpp"

namespace quillet {

using SecurityDescriptor = UniqueLocal<PSECURITY_DESCRIPTOR>;

/// From the text form, like "D:P(A;;GA;;;SY)".
[[nodiscard]] Result<SecurityDescriptor> parse_security_descriptor(std::string_view text);

/// Full access, handed down to everything inside, for the system, the administrators and this user, and for no other.
[[nodiscard]] Result<SecurityDescriptor> private_dir_descriptor();

/// Creates the folder with its missing parents and gives it, new or not, that access list. Windows then visits all that
/// is inside, so keep large trees elsewhere. After a failure the folder may exist unprotected.
[[nodiscard]] Result<void> make_private_dir(const Path& path);

}  // namespace quillet
