/*
 * Turns bytes into the grid of a QR symbol and that grid into an SVG path. `encode_qr` gets a
 * format and codewords once, then builds one `Drawing` for each of the eight masks and keeps the
 * one `penalty_of` rates lowest. A `Drawing` is finished when its constructor returns: the fixed
 * patterns go in first, and the data fills the modules still marked free.
 */
#include "app/phone/pairing/qr_symbol.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include <fmt/format.h>

#include "app/phone/pairing/qr_codewords.hpp"

namespace quillet::phone {
namespace {

using Rows = std::vector<std::string>;

constexpr char kDark = '1';
constexpr char kLight = '0';
/// Not taken by a pattern, and so left for the data.
constexpr char kFree = ' ';

constexpr int kTimingLine = 6;
constexpr int kFirstVersionThatIsStated = 7;
constexpr unsigned kFormatPolynomial = 0x537;
constexpr unsigned kFormatMask = 0x5412;
constexpr unsigned kVersionPolynomial = 0x1F25;
/// By `QrLevel`.
constexpr unsigned kLevelBits[] = {0b00, 0b11, 0b10};

/// Whether the module is inverted.
using Mask = bool (*)(int x, int y);
// The position is the mask's number, which `draw_format` writes into the symbol, so a reordered
// table would make readers undo the wrong mask.
constexpr Mask kMasks[] = {
    [](int x, int y) { return (x + y) % 2 == 0; },
    [](int, int y) { return y % 2 == 0; },
    [](int x, int) { return x % 3 == 0; },
    [](int x, int y) { return (x + y) % 3 == 0; },
    [](int x, int y) { return (x / 3 + y / 2) % 2 == 0; },
    [](int x, int y) { return x * y % 2 + x * y % 3 == 0; },
    [](int x, int y) { return (x * y % 2 + x * y % 3) % 2 == 0; },
    [](int x, int y) { return ((x + y) % 2 + x * y % 3) % 2 == 0; },
};

/// `value`, followed by its BCH check bits.
unsigned with_check_bits(unsigned value, unsigned polynomial) {
    const int degree = std::bit_width(polynomial) - 1;
    unsigned rest = value << degree;
    // Each step clears the highest bit, until the remainder is narrower than the polynomial. For 1
    // and 0x537 the degree is 10, 0x400 leaves 0x137, and the result is 0x537.
    while (rest >> degree != 0)
        rest ^= polynomial << (std::bit_width(rest) - 1 - degree);
    return value << degree | rest;
}

class Drawing {
public:
    Drawing(QrFormat format, unsigned mask, const std::vector<std::uint8_t>& words)
        : size_(17 + 4 * format.version), rows_(size_, std::string(size_, kFree)) {
        // Order matters: alignment patterns need the finders drawn, to skip their corners, and the
        // timing lines not yet drawn, which would make the places on them look taken. Data comes
        // last and takes all that is free.
        draw_finders();
        draw_alignment(format.version);
        draw_timing();
        draw_format(kLevelBits[static_cast<int>(format.level)] << 3 | mask);
        if (format.version >= kFirstVersionThatIsStated) draw_version(format.version);
        draw_data(words, kMasks[mask]);
    }

    [[nodiscard]] const Rows& rows() const { return rows_; }

private:
    [[nodiscard]] bool is_free(int x, int y) const { return rows_[y][x] == kFree; }
    void set(int x, int y, bool dark) { rows_[y][x] = dark ? kDark : kLight; }

    /// Square rings, given from the centre outwards and cut off at the symbol's edge.
    void draw_rings(int centre_x, int centre_y, std::string_view rings) {
        // The index into `rings` is the distance from the centre, the larger of the two axes.
        // "11010" gives a dark core, a light ring, a dark ring and the light separator.
        const int reach = static_cast<int>(rings.size()) - 1;
        for (int y = std::max(centre_y - reach, 0); y <= std::min(centre_y + reach, size_ - 1); ++y) {
            for (int x = std::max(centre_x - reach, 0); x <= std::min(centre_x + reach, size_ - 1); ++x)
                rows_[y][x] = rings[std::max(std::abs(x - centre_x), std::abs(y - centre_y))];
        }
    }

    void draw_finders() {
        constexpr std::string_view kFinderAndSeparator = "11010";
        draw_rings(3, 3, kFinderAndSeparator);
        draw_rings(size_ - 4, 3, kFinderAndSeparator);
        draw_rings(3, size_ - 4, kFinderAndSeparator);
    }

    void draw_alignment(int version) {
        if (version == 1) return;
        // Evenly spaced from the far edge, at an even distance; the standard's table departs from that once.
        const int gaps = version / 7 + 1;
        const int last = size_ - 7;
        // Rounded up to an even step, so that any unevenness falls in the gap next to the timing
        // line. Version 7 has size 45, two gaps and a step of 16: 6, 38 and 22. Centres stay even,
        // and so the timing lines drawn over them agree.
        const int step = version == 32 ? 26 : (last - kTimingLine + 2 * gaps - 1) / (2 * gaps) * 2;
        std::vector<int> lines{kTimingLine};
        for (int gap = 0; gap < gaps; ++gap)
            lines.push_back(last - gap * step);
        for (const int y : lines) {
            for (const int x : lines) {
                if (is_free(x, y)) draw_rings(x, y, "101");
            }
        }
    }

    void draw_timing() {
        for (int i = 8; i < size_ - 8; ++i) {
            set(i, kTimingLine, i % 2 == 0);
            set(kTimingLine, i, i % 2 == 0);
        }
    }

    /// Once down and once across, each time in two pieces beside the finders.
    void draw_format(unsigned level_and_mask) {
        // Level M with mask 0 has the value 0 and check bits 0; the XOR keeps that from coming out
        // all light.
        const unsigned bits = with_check_bits(level_and_mask, kFormatPolynomial) ^ kFormatMask;
        const auto past_timing = [](int i) { return i < kTimingLine ? i : i + 1; };
        for (int i = 0; i < 15; ++i) {
            const bool dark = bits >> i & 1;
            set(8, i < 8 ? past_timing(i) : size_ - 15 + i, dark);
            set(i < 8 ? size_ - 1 - i : past_timing(14 - i), 8, dark);
        }
        set(8, size_ - 8, true);
    }

    void draw_version(int version) {
        const unsigned bits = with_check_bits(version, kVersionPolynomial);
        for (int i = 0; i < 18; ++i) {
            set(i / 3, size_ - 11 + i % 3, bits >> i & 1);
            set(size_ - 11 + i % 3, i / 3, bits >> i & 1);
        }
    }

    /// In strips two modules wide, from the right, upwards and downwards in turn.
    void draw_data(const std::vector<std::uint8_t>& words, Mask inverts) {
        std::size_t bit = 0;
        bool upwards = true;
        // From column 8 the step is three, so the next strip is columns 5 and 4 and the vertical
        // timing line stays out of the pairs.
        for (int right = size_ - 1; right > 0; right -= right - 2 == kTimingLine ? 3 : 2, upwards = !upwards) {
            for (int i = 0; i < 2 * size_; ++i) {
                const int x = right - i % 2;
                const int y = upwards ? size_ - 1 - i / 2 : i / 2;
                if (!is_free(x, y)) continue;
                // Highest bit first. Modules left over after the last word take a zero, still
                // masked: version 2 has 359 free for 352 bits.
                const bool one = bit / 8 < words.size() && (words[bit / 8] & 0x80 >> bit % 8) != 0;
                set(x, y, one != inverts(x, y));
                ++bit;
            }
        }
    }

    // Declared before `rows_`, because members are initialised in this order and `rows_` needs the
    // size.
    const int size_;
    Rows rows_;
};

/// For long runs of one colour, and for what looks like a finder.
int line_penalty(const std::string& line) {
    int penalty = 0;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = std::min(line.find_first_not_of(line[start], start), line.size());
        // Five alike cost 3, and each further one 1 more.
        if (const int run = static_cast<int>(end - start); run >= 5) penalty += run - 2;
        start = end;
    }
    const std::string in_quiet_zone = "0000" + line + "0000";
    for (std::size_t i = 0; i + 15 <= in_quiet_zone.size(); ++i) {
        // Wide enough for light modules on both sides, so a pattern framed twice still costs 40
        // once.
        const std::string_view window = std::string_view(in_quiet_zone).substr(i, 15);
        if (window.starts_with("00001011101") || window.ends_with("10111010000")) penalty += 40;
    }
    return penalty;
}

/// The standard's measure of how hard a symbol is to scan.
int penalty_of(const Rows& rows) {
    const int size = static_cast<int>(rows.size());
    int penalty = 0;
    int dark = 0;
    for (int i = 0; i < size; ++i) {
        std::string column;
        for (int j = 0; j < size; ++j) {
            const char here = rows[j][i];
            column += here;
            dark += here == kDark;
            // Each square of two by two counts at its lower right corner, overlaps included: three
            // by three alike cost 12.
            const bool block =
                i > 0 && j > 0 && here == rows[j - 1][i] && here == rows[j][i - 1] && here == rows[j - 1][i - 1];
            if (block) penalty += 3;
        }
        penalty += line_penalty(rows[i]) + line_penalty(column);
    }
    // Whole steps of 5% away from half dark: 243 dark of 441 give 450 / 441 = 1, and so 10 points.
    const int twentieths_off_balance = std::abs(20 * dark - 10 * size * size) / (size * size);
    return penalty + 10 * twentieths_off_balance;
}

}  // namespace

std::string QrSymbol::svg_path() const {
    std::string path;
    for (int y = 0; y < size(); ++y) {
        for (int x = 0; x < size(); ++x) {
            if (rows[y][x] == kDark) path += fmt::format("M{} {}h1v1h-1z", x, y);
        }
    }
    return path;
}

Result<QrSymbol> encode_qr(std::string_view bytes) {
    const std::optional<QrFormat> format = qr_format_for(bytes.size());
    if (!format) return fail("too long for a QR code");
    const std::vector<std::uint8_t> words = qr_codewords(bytes, *format);

    QrSymbol best;
    int lowest = 0;
    for (unsigned mask = 0; mask < std::size(kMasks); ++mask) {
        const Drawing drawing(*format, mask, words);
        const int penalty = penalty_of(drawing.rows());
        // The first mask is taken whatever it costs, as `lowest` means nothing yet; on a tie the
        // earlier mask stays.
        if (mask > 0 && penalty >= lowest) continue;
        best.rows = drawing.rows();
        lowest = penalty;
    }
    return best;
}

}  // namespace quillet::phone
