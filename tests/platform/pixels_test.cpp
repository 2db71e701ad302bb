/*
 * Works out pixel conversions on pictures small enough to check by hand. Raw bytes are spelled out
 * where the four channels differ, and letters stand for whole pixels where only averages or
 * positions matter. The expected values also pin down rounding, clipping and odd arguments.
 */
#include "app/platform/pixels.hpp"

namespace quillet {
namespace {

using namespace std::string_literals;

/// Each character stands for a pixel whose four channels hold it.
Pixels picture(std::uint32_t width, std::string_view shades) {
    Pixels pixels{width, static_cast<std::uint32_t>(shades.size() / width), {}};
    for (const char shade : shades)
        pixels.bytes.append(kBytesPerPixel, shade);
    return pixels;
}

TEST(Pixels, UndoesGdisOrderAndPremultipliedAlpha) {
    const auto converted = [](std::string bytes, bool has_alpha) {
        Pixels pixels{2, 1, std::move(bytes)};
        bgra_to_rgba(pixels, has_alpha);
        return pixels.bytes;
    };
    // Colour is divided by alpha and truncated: 50 * 255 / 128 = 99.6 gives 0x63. The second pixel
    // has alpha 0, so its channels are only swapped.
    EXPECT_EQ(converted("\x64\x32\x14\x80\1\2\3\0"s, true), "\x27\x63\xC7\x80\3\2\1\0"s);
    // 240 * 255 / 16 = 3825 is clipped to 0xFF.
    EXPECT_EQ(converted("\xF0\0\0\x10\1\2\3\xFF"s, true), "\0\0\xFF\x10\3\2\1\xFF"s);
    // Alpha that is zero in all pixels counts as no alpha, so the picture becomes opaque.
    EXPECT_EQ(converted("\1\2\3\0\4\5\6\0"s, true), "\3\2\1\xFF\6\5\4\xFF"s);
    EXPECT_EQ(converted("\1\2\3\x80\4\5\6\0"s, false), "\3\2\1\xFF\6\5\4\xFF"s);
}

TEST(Pixels, ShrinksByAveragingAndNeverEnlarges) {
    // The second pixel averages whole columns: (98 + 101) / 2 = 99.5, truncated to 99, which is
    // "c".
    EXPECT_EQ(shrink_rgba(picture(3, "abe"), 2, 1), picture(2, "ac"));
    EXPECT_EQ(shrink_rgba(picture(2, "\xF0\xF2\xF4\xF6"), 1, 9), picture(1, "\xF3"));
    EXPECT_EQ(shrink_rgba(picture(2, "abcd"), 9, 9), picture(2, "abcd"));
    // Scaling by 0.24 would leave no width, so one pixel is kept.
    EXPECT_EQ(shrink_rgba(picture(1, std::string(1000, 'a')), 640, 240), picture(1, std::string(240, 'a')));
    // The height is the tighter limit: 400 * 208 / 300 = 277.3.
    EXPECT_EQ(shrink_rgba(picture(400, std::string(400 * 300, 'a')), 344, 208).width, 277u);
}

TEST(Pixels, FollowsEachExifOrientation) {
    const Pixels stored = picture(3, "abcdef");
    // The index is the orientation. 0 and 9 lie outside Exif's range of 1 to 8 and change nothing;
    // 5 to 8 swap width and height.
    const Pixels shown[] = {
        stored,
        stored,
        picture(3, "cbafed"),
        picture(3, "fedcba"),
        picture(3, "defabc"),
        picture(2, "adbecf"),
        picture(2, "daebfc"),
        picture(2, "fcebda"),
        picture(2, "cfbead"),
        stored,
    };
    for (unsigned orientation = 0; orientation < std::size(shown); ++orientation)
        EXPECT_EQ(upright(stored, orientation), shown[orientation]) << orientation;
}

}  // namespace
}  // namespace quillet
