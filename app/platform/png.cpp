#include "app/platform/png.hpp"

#include <windows.h>

#include <wincodec.h>

#include <limits>

#include "app/platform/com.hpp"
#include "base/encoding.hpp"

namespace quillet {
namespace {

bool write_frame(IWICBitmapFrameEncode& frame, Pixels pixels) {
    auto& [width, height, bgra] = pixels;
    // The codec writes RGBA files, but takes their pixels only with blue first.
    swap_red_and_blue(bgra);

    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    return SUCCEEDED(frame.Initialize(nullptr)) && SUCCEEDED(frame.SetSize(width, height)) &&
           SUCCEEDED(frame.SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
           SUCCEEDED(frame.WritePixels(height, static_cast<UINT>(width * kBytesPerPixel),
                                       static_cast<UINT>(bgra.size()), reinterpret_cast<BYTE*>(bgra.data()))) &&
           SUCCEEDED(frame.Commit());
}

std::optional<std::string> read_whole(IStream& stream) {
    STATSTG facts{};
    if (FAILED(stream.Stat(&facts, STATFLAG_NONAME)) || FAILED(stream.Seek({}, STREAM_SEEK_SET, nullptr))) {
        return std::nullopt;
    }
    std::string bytes(facts.cbSize.LowPart, '\0');
    ULONG count = 0;
    if (FAILED(stream.Read(bytes.data(), facts.cbSize.LowPart, &count)) || count != bytes.size()) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> encode_png(const Pixels& pixels) {
    const auto& [width, height, rgba] = pixels;
    if (rgba.empty() || rgba.size() > std::numeric_limits<UINT>::max() || rgba.size() % kBytesPerPixel != 0 ||
        rgba.size() / kBytesPerPixel != std::uint64_t{width} * height) {
        return std::nullopt;
    }
    const Apartment apartment(Apartment::kMultiThreaded);
    const auto factory = create_instance<IWICImagingFactory>(CLSID_WICImagingFactory);
    ComPtr<IStream> stream;
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    const bool written = factory && SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, stream.put())) &&
                         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) &&
                         SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
                         SUCCEEDED(encoder->CreateNewFrame(frame.put(), nullptr)) && write_frame(*frame, pixels) &&
                         SUCCEEDED(encoder->Commit());
    return written ? read_whole(*stream) : std::nullopt;
}

std::optional<std::string> png_data_url(const Pixels& pixels) {
    const std::optional<std::string> png = encode_png(pixels);
    if (!png) return std::nullopt;
    return "data:image/png;base64," + base64_encode(*png);
}

}  // namespace quillet
