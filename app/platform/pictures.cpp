#include "app/platform/pictures.hpp"

#include <wincodec.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"
#include "app/platform/native_path.hpp"
#include "base/scope_exit.hpp"

namespace quillet {
namespace {

/// The imaging component counts a buffer's bytes in 32 bits.
constexpr std::uint64_t kMostPixels = std::numeric_limits<UINT>::max() / kBytesPerPixel;
constexpr UINT kExifSrgb = 1;

/// Whichever the format answers: the name for all formats, then the tag's place in JPEG and in TIFF.
constexpr const wchar_t* kOrientationQueries[] = {
    L"System.Photo.Orientation",
    L"/app1/ifd/{ushort=274}",
    L"/ifd/{ushort=274}",
};

Result<ComPtr<IWICImagingFactory>> imaging_factory() {
    auto factory = create_instance<IWICImagingFactory>(CLSID_WICImagingFactory);
    if (!factory) return fail(hresult_error(REGDB_E_CLASSNOTREG));
    return factory;
}

Result<Pixels> read_pixels(IWICImagingFactory& factory, IWICBitmapSource& source, std::uint64_t max_pixels) {
    Pixels pixels;
    RETURN_IF_ERROR(check_hresult(source.GetSize(&pixels.width, &pixels.height)));
    const std::uint64_t count = std::uint64_t{pixels.width} * pixels.height;
    if (count == 0 || count > std::min(max_pixels, kMostPixels)) {
        return fail(hresult_error(WINCODEC_ERR_IMAGESIZEOUTOFRANGE));
    }
    ComPtr<IWICFormatConverter> converter;
    RETURN_IF_ERROR(check_hresult(factory.CreateFormatConverter(converter.put())));
    RETURN_IF_ERROR(check_hresult(converter->Initialize(&source, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                                        nullptr, 0, WICBitmapPaletteTypeCustom)));
    pixels.bytes.resize(count * kBytesPerPixel);
    RETURN_IF_ERROR(check_hresult(converter->CopyPixels(nullptr, static_cast<UINT>(pixels.width * kBytesPerPixel),
                                                        static_cast<UINT>(pixels.bytes.size()),
                                                        reinterpret_cast<BYTE*>(pixels.bytes.data()))));
    swap_red_and_blue(pixels.bytes);
    return pixels;
}

/// A frame without a colour profile, or with one that Windows cannot use, is taken to be sRGB already.
ComPtr<IWICBitmapSource> in_srgb(IWICImagingFactory& factory, const ComPtr<IWICBitmapFrameDecode>& frame) {
    UINT count = 0;
    if (FAILED(frame->GetColorContexts(0, nullptr, &count)) || count == 0) return frame;
    std::vector<ComPtr<IWICColorContext>> profiles(count);
    std::vector<IWICColorContext*> lent;
    for (ComPtr<IWICColorContext>& profile : profiles) {
        if (FAILED(factory.CreateColorContext(profile.put()))) return frame;
        lent.push_back(profile.get());
    }
    ComPtr<IWICColorContext> srgb;
    ComPtr<IWICColorTransform> transform;
    const bool usable =
        SUCCEEDED(frame->GetColorContexts(count, lent.data(), &count)) &&
        SUCCEEDED(factory.CreateColorContext(srgb.put())) && SUCCEEDED(srgb->InitializeFromExifColorSpace(kExifSrgb)) &&
        SUCCEEDED(factory.CreateColorTransformer(transform.put())) &&
        SUCCEEDED(transform->Initialize(frame.get(), lent.front(), srgb.get(), GUID_WICPixelFormat32bppBGRA));
    if (!usable) return frame;
    return transform;
}

/// 0 when the frame names none.
unsigned orientation_of(IWICBitmapFrameDecode& frame) {
    ComPtr<IWICMetadataQueryReader> metadata;
    if (FAILED(frame.GetMetadataQueryReader(metadata.put()))) return 0;
    for (const wchar_t* query : kOrientationQueries) {
        PROPVARIANT value{};
        const ScopeExit clear([&] { PropVariantClear(&value); });
        if (SUCCEEDED(metadata->GetMetadataByName(query, &value)) && value.vt == VT_UI2) return value.uiVal;
    }
    return 0;
}

}  // namespace

Result<Pixels> decode_picture(std::string_view bytes, std::uint64_t max_pixels) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max()) return fail(hresult_error(E_INVALIDARG));
    const Apartment apartment(Apartment::kMultiThreaded);
    ASSIGN_OR_RETURN(const auto factory, imaging_factory());
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    RETURN_IF_ERROR(check_hresult(factory->CreateStream(stream.put())));
    // A decoder only reads its stream.
    BYTE* const data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    RETURN_IF_ERROR(check_hresult(stream->InitializeFromMemory(data, static_cast<DWORD>(bytes.size()))));
    RETURN_IF_ERROR(check_hresult(
        factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())));
    RETURN_IF_ERROR(check_hresult(decoder->GetFrame(0, frame.put())));
    return read_pixels(*factory, *frame, max_pixels);
}

Result<Pixels> decode_picture_file(const Path& path, std::uint64_t max_pixels) {
    const Apartment apartment(Apartment::kMultiThreaded);
    ASSIGN_OR_RETURN(const auto factory, imaging_factory());
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    RETURN_IF_ERROR(check_hresult(factory->CreateDecoderFromFilename(native_path(path).c_str(), nullptr, GENERIC_READ,
                                                                     WICDecodeMetadataCacheOnDemand, decoder.put())));
    RETURN_IF_ERROR(check_hresult(decoder->GetFrame(0, frame.put())));
    ASSIGN_OR_RETURN(Pixels stored, read_pixels(*factory, *in_srgb(*factory, frame), max_pixels));
    return upright(std::move(stored), orientation_of(*frame));
}

std::optional<Pixels> bitmap_pixels(HBITMAP bitmap, std::uint64_t max_pixels) {
    BITMAP facts{};
    if (!GetObjectW(bitmap, sizeof facts, &facts) || facts.bmHeight == std::numeric_limits<LONG>::min()) {
        return std::nullopt;
    }
    const LONG height = std::abs(facts.bmHeight);
    if (facts.bmWidth <= 0 || height == 0) return std::nullopt;
    Pixels pixels{static_cast<std::uint32_t>(facts.bmWidth), static_cast<std::uint32_t>(height), {}};
    const std::uint64_t count = std::uint64_t{pixels.width} * pixels.height;
    if (count > max_pixels) return std::nullopt;
    pixels.bytes.resize(count * kBytesPerPixel);

    BITMAPINFO wanted{};
    wanted.bmiHeader.biSize = sizeof wanted.bmiHeader;
    wanted.bmiHeader.biWidth = facts.bmWidth;
    wanted.bmiHeader.biHeight = -height;
    wanted.bmiHeader.biPlanes = 1;
    wanted.bmiHeader.biBitCount = 32;
    wanted.bmiHeader.biCompression = BI_RGB;
    const ScreenContext screen(GetDC(nullptr));
    if (GetDIBits(screen.get(), bitmap, 0, pixels.height, pixels.bytes.data(), &wanted, DIB_RGB_COLORS) != height) {
        return std::nullopt;
    }
    return pixels;
}

}  // namespace quillet
