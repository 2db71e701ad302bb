#pragma once

#include <cstdint>
#include <string_view>

namespace quillet::clips {

/// SipHash-1-3 with a zero key, over the count of the bytes and then the bytes. It names the files of pinned pictures,
/// and protects nothing. Any thread.
[[nodiscard]] std::uint64_t clip_hash(std::string_view bytes);

}  // namespace quillet::clips
