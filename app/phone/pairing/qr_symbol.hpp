#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace quillet::phone {

/// A QR code (ISO/IEC 18004), without its quiet zone.
struct QrSymbol {
    /// Row by row from the top: '1' for a dark module, '0' for a light one.
    std::vector<std::string> rows;

    [[nodiscard]] int size() const { return static_cast<int>(rows.size()); }
    /// SVG path data of the dark modules, each one unit wide.
    [[nodiscard]] std::string svg_path() const;
};

/// Fails only for more bytes than the largest symbol holds.
[[nodiscard]] Result<QrSymbol> encode_qr(std::string_view bytes);

}  // namespace quillet::phone
