/*
 * Encodes two pixels as PNG and has Windows' own decoder read them back, so that the encoder is
 * not judged by itself.
 */
#include "app/platform/png.hpp"

#include <windows.h>

#include <wincodec.h>

#include "app/platform/com.hpp"
#include "base/wide.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillet {
namespace {

using namespace std::string_literals;

// The suffix keeps the zero bytes. The eight bytes fit a picture of 1 by 2 as well as one of 2 by
// 1.
const std::string kRedThenFaintBlue = "\xFF\x00\x00\xFF\x01\x02\xFE\x40"s;

TEST(Png, DecodesToTheSamePixels) {
    const std::string png = encode_png({1, 2, kRedThenFaintBlue}).value();
    // Eight signature bytes and a four-byte length come before "IHDR". Its 13 bytes hold width 1,
    // height 2, eight bits per channel and colour type 6, which is RGBA.
    EXPECT_EQ(png.substr(12, 17), "IHDR\0\0\0\1\0\0\0\2\x08\x06\0\0\0"s);

    const test::TempFolder folder;
    // Declared before the COM pointers, so that they are released while the apartment still
    // exists.
    const Apartment apartment(Apartment::kMultiThreaded);
    const auto factory = create_instance<IWICImagingFactory>(CLSID_WICImagingFactory);
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    std::string bgra(8, '\0');
    ASSERT_EQ(factory->CreateDecoderFromFilename(widen(folder.write("a.png", png).text()).c_str(), nullptr,
                                                 GENERIC_READ, WICDecodeMetadataCacheOnDemand, decoder.put()),
              S_OK);
    ASSERT_EQ(decoder->GetFrame(0, frame.put()), S_OK);
    ASSERT_EQ(frame->CopyPixels(nullptr, 4, 8, reinterpret_cast<BYTE*>(bgra.data())), S_OK);
    EXPECT_EQ(bgra, "\x00\x00\xFF\xFF\xFE\x02\x01\x40"s);
    EXPECT_THAT(png_data_url({2, 1, kRedThenFaintBlue}).value(), testing::StartsWith("data:image/png;base64,iVBORw0K"));
}

TEST(Png, RefusesPixelsOfAnotherSize) {
    EXPECT_FALSE(encode_png({1, 2, kRedThenFaintBlue.substr(1)}));
    EXPECT_FALSE(encode_png({1, 1, kRedThenFaintBlue}));
    // Zero bytes do match a size of 0 by 0, yet an empty picture is refused.
    EXPECT_FALSE(png_data_url({0, 0, ""}));
}

}  // namespace
}  // namespace quillet
