// The data half of a QR code (ISO/IEC 18004): bytes become codewords with Reed-Solomon error correction.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillet::phone {

inline constexpr int kMaxQrVersion = 40;

/// The levels of error correction that are used, weakest first.
enum class QrLevel { m, q, h };

struct QrFormat {
    int version = 1;
    QrLevel level = QrLevel::m;

    bool operator==(const QrFormat&) const = default;
};

/// The smallest version that holds so many bytes at level M, with the strongest level that still fits into it.
[[nodiscard]] std::optional<QrFormat> qr_format_for(std::size_t bytes);

/// One byte-mode segment, padded, protected and interleaved. The bytes must fit the format.
[[nodiscard]] std::vector<std::uint8_t> qr_codewords(std::string_view bytes, QrFormat format);

}  // namespace quillet::phone
