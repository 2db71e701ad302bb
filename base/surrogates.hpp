// The halves in which UTF-16 and JSON escapes write a code point beyond U+FFFF.
#pragma once

namespace quillet {

inline constexpr char32_t kFirstHighSurrogate = 0xD800;
inline constexpr char32_t kFirstLowSurrogate = 0xDC00;
inline constexpr char32_t kLastSurrogate = 0xDFFF;
inline constexpr char32_t kFirstSupplementary = 0x10000;

[[nodiscard]] constexpr bool is_high_surrogate(char32_t unit) {
    return unit >= kFirstHighSurrogate && unit < kFirstLowSurrogate;
}

[[nodiscard]] constexpr bool is_low_surrogate(char32_t unit) {
    return unit >= kFirstLowSurrogate && unit <= kLastSurrogate;
}

[[nodiscard]] constexpr bool is_surrogate(char32_t unit) {
    return is_high_surrogate(unit) || is_low_surrogate(unit);
}

[[nodiscard]] constexpr char32_t combine_surrogates(char32_t high, char32_t low) {
    return kFirstSupplementary + ((high - kFirstHighSurrogate) << 10) + (low - kFirstLowSurrogate);
}

}  // namespace quillet
