// Windows.Graphics.Imaging: the bitmaps that text recognition reads.
#pragma once

#include "app/platform/abi/streams.hpp"

namespace quillet::winrt {

// Turns an encoded image stream into pixels of a chosen size and format. The activation factory of
// the decoder class answers to IBitmapDecoderStatics, whose CreateAsync leads to a decoder.
// QueryInterface on that decoder gives IBitmapFrame for the size and
// IBitmapFrameWithSoftwareBitmap for the pixels. A transform, activated as an object of its own,
// carries the target size into that last step. Creating the decoder and fetching the pixels are
// both asynchronous, and each has its own completion handler type.
inline constexpr char kBitmapDecoderClass[] = "Windows.Graphics.Imaging.BitmapDecoder";
inline constexpr char kBitmapTransformClass[] = "Windows.Graphics.Imaging.BitmapTransform";

// These enums name just the values that are passed in below. The numbers belong to Windows, so a
// new name has to take the number that Windows gives it.
enum class BitmapPixelFormat : INT32 { Bgra8 = 87 };
enum class BitmapAlphaMode : INT32 { Premultiplied = 0 };
enum class BitmapInterpolationMode : INT32 { Cubic = 2 };
enum class ExifOrientationMode : INT32 { RespectExifOrientation = 1 };
enum class ColorManagementMode : INT32 { DoNotColorManage = 0 };

struct IBitmapDecoder : IInspectable {};

struct ISoftwareBitmap : IInspectable {};

// Slots count from 6, because IUnknown fills 0 to 2 and IInspectable 3 to 5. With 6, 8 and 10 held
// by placeholders, the setters land on 7, 9 and 11.
struct IBitmapTransform : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    virtual HRESULT STDMETHODCALLTYPE put_ScaledWidth(UINT32 value) = 0;
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE put_ScaledHeight(UINT32 value) = 0;
    QUILLET_UNUSED_SLOT(10);
    virtual HRESULT STDMETHODCALLTYPE put_InterpolationMode(BitmapInterpolationMode value) = 0;
};

struct IBitmapDecoderStatics : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    QUILLET_UNUSED_SLOT(13);
    virtual HRESULT STDMETHODCALLTYPE CreateAsync(IRandomAccessStream* stream,
                                                  IAsyncOperation<IBitmapDecoder*>** operation) = 0;
};

// The size is that of the stored pixels, before any EXIF rotation. A photo stored as 4000 x 3000
// with a quarter turn in its EXIF data still reports a width of 4000.
struct IBitmapFrame : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    virtual HRESULT STDMETHODCALLTYPE get_PixelWidth(UINT32* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PixelHeight(UINT32* value) = 0;
};

struct IBitmapFrameWithSoftwareBitmap : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE GetSoftwareBitmapTransformedAsync(
        BitmapPixelFormat pixel_format, BitmapAlphaMode alpha_mode, IBitmapTransform* transform,
        ExifOrientationMode exif_orientation_mode, ColorManagementMode color_management_mode,
        IAsyncOperation<ISoftwareBitmap*>** operation) = 0;
};

using BitmapDecoderHandler = AsyncOperationCompletedHandler<IBitmapDecoder*>;

using SoftwareBitmapHandler = AsyncOperationCompletedHandler<ISoftwareBitmap*>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IBitmapTransform, 0xae755344, 0xe268, 0x4d35, 0xad, 0xcf, 0xe9, 0x95, 0xd3, 0x1a, 0x8d,
                0x34);
__CRT_UUID_DECL(quillet::winrt::IBitmapDecoderStatics, 0x438ccb26, 0xbcef, 0x4e95, 0xba, 0xd6, 0x23, 0xa8, 0x22, 0xe5,
                0x8d, 0x01);
__CRT_UUID_DECL(quillet::winrt::IBitmapFrame, 0x72a49a1c, 0x8081, 0x438d, 0x91, 0xbc, 0x94, 0xec, 0xfc, 0x81, 0x85,
                0xc6);
__CRT_UUID_DECL(quillet::winrt::IBitmapFrameWithSoftwareBitmap, 0xfe287c9a, 0x420c, 0x4963, 0x87, 0xad, 0x69, 0x14,
                0x36, 0xe0, 0x83, 0x83);
// A handler object has to answer QueryInterface for this IID, or Windows cannot use it as the
// completion handler.
__CRT_UUID_DECL(quillet::winrt::BitmapDecoderHandler, 0xbb6514f2, 0x3cfb, 0x566f, 0x82, 0xbc, 0x60, 0xaa, 0xbd, 0x30,
                0x2d, 0x53);
__CRT_UUID_DECL(quillet::winrt::SoftwareBitmapHandler, 0xb699b653, 0x33ed, 0x5e2d, 0xa7, 0x5f, 0x02, 0xbf, 0x90, 0xe3,
                0x26, 0x19);
__CRT_UUID_DECL(quillet::winrt::IBitmapDecoder, 0xacef22ba, 0x1d74, 0x4c91, 0x9d, 0xfc, 0x96, 0x20, 0x74, 0x52, 0x33,
                0xe6);
__CRT_UUID_DECL(quillet::winrt::ISoftwareBitmap, 0x689e0708, 0x7eef, 0x483f, 0x96, 0x3f, 0xda, 0x93, 0x88, 0x18, 0xe0,
                0x73);
