/*
 * Describes small device-independent bitmaps as header numbers plus hexadecimal bytes and checks
 * what read_dib makes of them. Dib lays the header out in memory and read joins the remaining
 * bytes to it, so a case differs from a plain one-pixel picture only in the fields it names.
 * Accepted layouts are compared as RGBA hexadecimal, impossible ones must give no pixels, and
 * write_dib is checked both by its bytes and by reading them back.
 */
#include "app/clips/dib.hpp"

#include "base/encoding.hpp"
#include "base/text.hpp"

namespace quillet::clips {
namespace {

constexpr std::uint64_t kMostPixels = 1000;

std::string bytes(std::string_view hex) {
    return hex_decode(replace_all(hex, " ", "")).value();
}

struct Dib {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::int32_t bits = 32;
    std::int32_t compression = 0;
    std::int32_t colours = 0;
    std::int32_t header_size = 40;
    /// In hexadecimal, all that follows the first 40 bytes.
    std::string rest;

    std::optional<Pixels> read() const {
        // The plane count 1 and the bit count are two 16-bit fields sharing one number: 24 bits
        // gives 0x00180001, which lies in memory as 01 00 18 00 on a little-endian machine.
        const std::int32_t header[10] = {header_size, width, height, bits << 16 | 1, compression, 0, 0, 0, colours, 0};
        return read_dib(std::string(reinterpret_cast<const char*>(header), sizeof header) + bytes(rest), kMostPixels);
    }
};

TEST(Dib, EveryLayoutIsRead) {
    const std::string masks = "ff000000 00ff0000 0000ff00";
    // The three masks, an alpha mask and 68 zero bytes make 84, which with the first 40 fill a
    // header of 124.
    const std::string long_header = masks + "000000ff" + std::string(2 * 68, '0');
    // Stored colours run blue, green, red, and rows are padded to four bytes, here with ee. A
    // positive height stores the bottom row first. In 16 bits, 0x0010 is blue 16 of 31, which
    // rounds to 84. Alpha that is zero throughout counts as opaque, but one 80 makes all of it
    // real. The bits of a0 start 1, 0, 1 and pick palette entries in that order; index 15 in a
    // palette of two gives black.
    const std::pair<Dib, std::string_view> cases[] = {
        {{.height = 2, .bits = 24, .rest = "010203ee 040506ee"}, "060504ff 030201ff"},
        {{.height = -2, .bits = 24, .rest = "010203ee 040506ee"}, "030201ff 060504ff"},
        {{.width = 2, .rest = "01020300 04050600"}, "030201ff 060504ff"},
        {{.width = 2, .rest = "01020300 04050680"}, "03020100 06050480"},
        {{.width = 2, .bits = 16, .rest = "007c 1000"}, "ff0000ff 000084ff"},
        {{.bits = 16, .compression = 3, .rest = "00f80000 e0070000 1f000000 e007 0000"}, "00ff00ff"},
        {{.compression = 3, .rest = masks + "01020304"}, "010203ff"},
        {{.compression = 3, .header_size = 124, .rest = long_header + "01020304"}, "01020304"},
        {{.compression = 3, .header_size = 124, .rest = long_header + masks + "01020304"}, "01020304"},
        {{.width = 3, .bits = 1, .rest = "01020300 04050600 a0000000"}, "060504ff 030201ff 060504ff"},
        {{.width = 2, .bits = 4, .colours = 2, .rest = "01020300 04050600 1f000000"}, "060504ff 000000ff"},
        {{.bits = 8, .colours = 1, .rest = "01020377 00000000"}, "030201ff"},
        {{.bits = 24, .colours = 1, .rest = "eeeeeeee 01020300"}, "030201ff"},
    };
    for (const auto& [dib, rgba] : cases) {
        SCOPED_TRACE(dib.rest);
        const std::optional<Pixels> pixels = dib.read();
        ASSERT_TRUE(pixels);
        EXPECT_EQ(hex_text(pixels->bytes), replace_all(rgba, " ", ""));
    }
}

TEST(Dib, WhatDoesNotAddUpIsRefused) {
    // These 10,000 bytes would hold even the 1001 pixels of the width case, so that one can fail
    // only by the pixel limit.
    const std::string plenty(20'000, '0');
    // Several numbers are picked to overflow: 65536 times 65536 and 0x40000000 palette entries of
    // four bytes both come to 0 in 32 bits, and INT32_MIN has no positive counterpart.
    const Dib cases[] = {
        {.rest = "010203"},
        {.width = 0, .rest = plenty},
        {.width = -1, .rest = plenty},
        {.height = 0, .rest = plenty},
        {.height = INT32_MIN, .rest = plenty},
        {.width = 65536, .height = 65536, .rest = plenty},
        {.width = kMostPixels + 1, .rest = plenty},
        {.bits = 0, .rest = plenty},
        {.bits = 8, .compression = 1, .rest = plenty},
        {.bits = 8, .colours = 0x40000000, .rest = plenty},
        {.compression = 3, .rest = "01020304"},
        {.header_size = 12, .rest = plenty},
        {.header_size = -1, .rest = plenty},
    };
    // The loop has to bind by reference, because the message finds the case's index by subtracting
    // addresses.
    for (const Dib& dib : cases)
        EXPECT_FALSE(dib.read()) << &dib - cases;
}

TEST(Dib, PixelsAndAlphaSurviveWriting) {
    const Pixels pixels{1, 2, bytes("01020380 04050600")};
    // Taking everything after byte 124 also shows that the pixels follow the header directly,
    // bottom row first, with nothing behind them.
    EXPECT_EQ(hex_text(write_dib(pixels).substr(124)), "0605040003020180");
    EXPECT_EQ(read_dib(write_dib(pixels), kMostPixels), pixels);
}

}  // namespace
}  // namespace quillet::clips
