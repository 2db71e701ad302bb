#pragma once

#include <cstdint>
#include <string_view>

namespace quillet {

inline constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325;

/// 64-bit FNV-1a: the same in every run, so it may be stored, but no defence against chosen input.
/// Pass an earlier result as `hash` to go on with more bytes.
[[nodiscard]] constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kFnvOffsetBasis) {
    constexpr std::uint64_t kPrime = 0x100000001b3;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * kPrime;
    }
    return hash;
}

}  // namespace quillet
