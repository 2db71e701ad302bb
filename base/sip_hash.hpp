// SipHash-1-3 with a key of zeros: the same in every run, so it can name things. It protects nothing. Any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillet {

[[nodiscard]] std::uint64_t sip_hash(std::string_view bytes);

/// Over the count of the bytes, as 64 bits with the lowest byte first, and then the bytes.
[[nodiscard]] std::uint64_t counted_sip_hash(std::string_view bytes);

}  // namespace quillet
