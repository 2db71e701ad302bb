/*
 * Picks a version and level for a text and builds its codewords. `segment` packs the bytes behind
 * a mode and a length, the result is cut into blocks, `check_words` gives each block its remainder
 * in GF(256), and `interleave` mixes the blocks so that damage in one spot is spread over several.
 * The sizes come from `kCapacities`. Callers get a format from `qr_format_for` first, since
 * `qr_codewords` does not test the fit.
 */
#include "app/phone/pairing/qr_codewords.hpp"

#include <span>

namespace quillet::phone {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Protection {
    std::size_t blocks;
    std::size_t check_words_per_block;
};

struct Capacity {
    std::size_t codewords;
    /// By `QrLevel`.
    Protection levels[3];
};

/// From version 1 on.
constexpr Capacity kCapacities[kMaxQrVersion] = {
    {26, {{1, 10}, {1, 13}, {1, 17}}},      {44, {{1, 16}, {1, 22}, {1, 28}}},
    {70, {{1, 26}, {2, 18}, {2, 22}}},      {100, {{2, 18}, {2, 26}, {4, 16}}},
    {134, {{2, 24}, {4, 18}, {4, 22}}},     {172, {{4, 16}, {4, 24}, {4, 28}}},
    {196, {{4, 18}, {6, 18}, {5, 26}}},     {242, {{4, 22}, {6, 22}, {6, 26}}},
    {292, {{5, 22}, {8, 20}, {8, 24}}},     {346, {{5, 26}, {8, 24}, {8, 28}}},
    {404, {{5, 30}, {8, 28}, {11, 24}}},    {466, {{8, 22}, {10, 26}, {11, 28}}},
    {532, {{9, 22}, {12, 24}, {16, 22}}},   {581, {{9, 24}, {16, 20}, {16, 24}}},
    {655, {{10, 24}, {12, 30}, {18, 24}}},  {733, {{10, 28}, {17, 24}, {16, 30}}},
    {815, {{11, 28}, {16, 28}, {19, 28}}},  {901, {{13, 26}, {18, 28}, {21, 28}}},
    {991, {{14, 26}, {21, 26}, {25, 26}}},  {1085, {{16, 26}, {20, 30}, {25, 28}}},
    {1156, {{17, 26}, {23, 28}, {25, 30}}}, {1258, {{17, 28}, {23, 30}, {34, 24}}},
    {1364, {{18, 28}, {25, 30}, {30, 30}}}, {1474, {{20, 28}, {27, 30}, {32, 30}}},
    {1588, {{21, 28}, {29, 30}, {35, 30}}}, {1706, {{23, 28}, {34, 28}, {37, 30}}},
    {1828, {{25, 28}, {34, 30}, {40, 30}}}, {1921, {{26, 28}, {35, 30}, {42, 30}}},
    {2051, {{28, 28}, {38, 30}, {45, 30}}}, {2185, {{29, 28}, {40, 30}, {48, 30}}},
    {2323, {{31, 28}, {43, 30}, {51, 30}}}, {2465, {{33, 28}, {45, 30}, {54, 30}}},
    {2611, {{35, 28}, {48, 30}, {57, 30}}}, {2761, {{37, 28}, {51, 30}, {60, 30}}},
    {2876, {{38, 28}, {53, 30}, {63, 30}}}, {3034, {{40, 28}, {56, 30}, {66, 30}}},
    {3196, {{43, 28}, {59, 30}, {70, 30}}}, {3362, {{45, 28}, {62, 30}, {74, 30}}},
    {3532, {{47, 28}, {65, 30}, {77, 30}}}, {3706, {{49, 28}, {68, 30}, {81, 30}}},
};

constexpr unsigned kByteMode = 0b0100;
constexpr std::uint8_t kPadding[] = {0xEC, 0x11};
constexpr unsigned kFieldPolynomial = 0x11D;

Protection protection_of(QrFormat format) {
    // Versions count from 1 and rows from 0; a version outside 1 to `kMaxQrVersion` would read
    // outside the table.
    return kCapacities[format.version - 1].levels[static_cast<int>(format.level)];
}

std::size_t data_words(QrFormat format) {
    const auto [blocks, check_words] = protection_of(format);
    // The table counts data and check words together. Version 1 at level H keeps 26 - 1 * 17 = 9
    // for data.
    return kCapacities[format.version - 1].codewords - blocks * check_words;
}

std::size_t length_bytes(QrFormat format) {
    return format.version < 10 ? 1 : 2;
}

/// The mode and the terminator take half a codeword each.
bool fits(std::size_t bytes, QrFormat format) {
    return 1 + length_bytes(format) + bytes <= data_words(format);
}

Bytes segment(std::string_view bytes, QrFormat format) {
    // The mode's four bits shift all that follows by half a codeword, and the last half left is the terminator.
    Bytes words{kByteMode << 4};
    const auto append = [&](std::size_t byte) {
        // The high half completes the last word and the low half starts a new one. For "A", length
        // 1 and byte 0x41 turn 0x40 into 0x40, 0x14, 0x10, whose last four zero bits are the
        // terminator.
        words.back() |= (byte >> 4) & 0x0F;
        words.push_back(static_cast<std::uint8_t>(byte << 4));
    };
    if (length_bytes(format) == 2) append(bytes.size() >> 8);
    // The narrowing in `append` keeps the low eight bits: a length of 300 goes in as 0x01 and then
    // 0x2C.
    append(bytes.size());
    for (const char byte : bytes)
        append(static_cast<std::uint8_t>(byte));
    for (std::size_t pad = 0; words.size() < data_words(format); ++pad)
        words.push_back(kPadding[pad % 2]);
    return words;
}

/// The product in GF(256).
std::uint8_t times(unsigned a, unsigned b) {
    unsigned product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        // Reduced at each doubling, so `a` stays below 256: 0x80 times 2 becomes 0x100 and then
        // 0x1D.
        if (a & 0x100) a ^= kFieldPolynomial;
    }
    return static_cast<std::uint8_t>(product);
}

/// (x - 1)(x - 2)(x - 4)..., highest power first.
Bytes generator(std::size_t degree) {
    Bytes polynomial{1};
    for (std::uint8_t root = 1; polynomial.size() <= degree; root = times(root, 2)) {
        polynomial.push_back(0);
        // Downwards, because each step needs its left neighbour from before this root. Degree 2
        // goes from 1 to 1, 1 and then to 1, 3, 2.
        for (std::size_t i = polynomial.size() - 1; i > 0; --i)
            polynomial[i] ^= times(polynomial[i - 1], root);
    }
    return polynomial;
}

/// What long division by the generator leaves of the block.
Bytes check_words(Bytes block, const Bytes& divisor) {
    const std::size_t length = block.size();
    block.resize(length + divisor.size() - 1);
    for (std::size_t i = 0; i < length; ++i) {
        // From the second term on: the first is 1 and would merely clear `block[i]`, which is not
        // read after this round.
        for (std::size_t term = 1; term < divisor.size(); ++term)
            block[i + term] ^= times(divisor[term], block[i]);
    }
    return Bytes(block.begin() + static_cast<std::ptrdiff_t>(length), block.end());
}

/// The first word of each block, then the second, and so on. The last block is the longest.
void interleave(const std::vector<Bytes>& blocks, Bytes& into) {
    for (std::size_t i = 0; i < blocks.back().size(); ++i) {
        for (const Bytes& block : blocks) {
            if (i < block.size()) into.push_back(block[i]);
        }
    }
}

}  // namespace

std::optional<QrFormat> qr_format_for(std::size_t bytes) {
    for (int version = 1; version <= kMaxQrVersion; ++version) {
        // Strongest first within a version, so the first fit is the answer. Ten bytes need 12
        // words: version 1 offers 9 at H and 13 at Q, so Q is taken.
        for (const QrLevel level : {QrLevel::h, QrLevel::q, QrLevel::m}) {
            if (fits(bytes, {version, level})) return QrFormat{version, level};
        }
    }
    // Reached from 2332 bytes on: version 40 at level M has 2334 data words, and three go to mode,
    // length and terminator.
    return std::nullopt;
}

std::vector<std::uint8_t> qr_codewords(std::string_view bytes, QrFormat format) {
    const Protection protection = protection_of(format);
    const Bytes divisor = generator(protection.check_words_per_block);
    const Bytes data = segment(bytes, format);

    std::vector<Bytes> data_blocks;
    std::vector<Bytes> check_blocks;
    std::span<const std::uint8_t> rest = data;
    for (std::size_t blocks_left = protection.blocks; blocks_left > 0; --blocks_left) {
        // Rounding down puts the shorter blocks first, as `interleave` needs. Version 5 at level Q
        // splits 62 words into 15, 15, 16 and 16.
        const auto block = rest.first(rest.size() / blocks_left);
        rest = rest.subspan(block.size());
        data_blocks.emplace_back(block.begin(), block.end());
        check_blocks.push_back(check_words(data_blocks.back(), divisor));
    }

    Bytes words;
    interleave(data_blocks, words);
    interleave(check_blocks, words);
    return words;
}

}  // namespace quillet::phone
