/*
 * Decodes tiny pictures from memory, files and bitmaps and checks their pixels, orientation, row
 * order and size limit.
 */
#include "app/platform/pictures.hpp"

#include "app/platform/png.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

using namespace std::string_literals;

/// An uncompressed TIFF file of one row: a black pixel and a white one.
std::string tiff(std::uint16_t orientation) {
    constexpr std::uint16_t kShort = 3;
    const std::pair<std::uint16_t, std::uint16_t> tags[] = {
        {256, 2}, {257, 1}, {258, 8}, {259, 1}, {262, 1}, {273, 8}, {274, orientation}, {277, 1}, {278, 1}, {279, 2},
    };
    // The pixels 00 and FF sit at byte 8, low byte first, and the list of tags at byte 10. Tag 273
    // therefore holds 8, and 279 the length 2.
    std::vector<std::uint16_t> words{0x4949, 42, 10, 0, 0xFF00, std::size(tags)};
    for (const auto& [tag, value] : tags)
        words.insert(words.end(), {tag, kShort, 1, 0, value, 0});
    words.insert(words.end(), {0, 0});
    return {reinterpret_cast<const char*>(words.data()), words.size() * 2};
}

TEST(Pictures, DecodesTheStoredPixelsWithinTheLimit) {
    // One pixel wide and two high. The second is partly transparent, and its colours must come
    // back unchanged by that.
    const Pixels pixels{1, 2, "\xFF\x00\x00\xFF\x01\x02\xFE\x40"s};
    const std::string png = encode_png(pixels).value();
    EXPECT_EQ(decode_picture(png, 2), pixels);
    EXPECT_FALSE(decode_picture(png, 1));
    // 30 bytes hold the picture's size but none of its pixels.
    EXPECT_FALSE(decode_picture(png.substr(0, 30), 2));
    EXPECT_FALSE(decode_picture("", 2));
}

TEST(Pictures, ShowsAFileUpright) {
    const test::TempFolder folder;
    // Orientation 8 stands the row up: its right end, the white pixel, comes on top.
    EXPECT_EQ(decode_picture_file(folder.write("left.tif", tiff(8)), 2), (Pixels{1, 2, "\xFF\xFF\xFF\xFF\0\0\0\xFF"s}));
    EXPECT_EQ(decode_picture_file(folder.write("plain.tif", tiff(1)), 2).value().width, 2u);
    EXPECT_FALSE(decode_picture_file(folder.write("words.tif", "no picture at all, whatever the name says"), 2));
}

TEST(Pictures, ReadsABitmapTopRowFirst) {
    const std::string bytes = "\1\2\3\4\5\6\7\x08"s;
    const UniqueBitmap bitmap(CreateBitmap(1, 2, 1, 32, bytes.data()));
    // GDI can hand out rows from the bottom up; here bytes 1 to 4 must stay the top row.
    EXPECT_EQ(bitmap_pixels(bitmap.get(), 2), (Pixels{1, 2, bytes}));
    EXPECT_FALSE(bitmap_pixels(bitmap.get(), 1));
    EXPECT_FALSE(bitmap_pixels(nullptr, 2));
}

}  // namespace
}  // namespace quillet
