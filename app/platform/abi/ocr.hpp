// Windows.Media.Ocr: text recognition.
#pragma once

#include "app/platform/abi/imaging.hpp"

namespace quillet::winrt {

// Recognises text in a bitmap and returns it as lines of words, each word with its text and box.
// The factory creates an engine and tells the largest image it takes; the engine then works
// asynchronously on an ISoftwareBitmap from the imaging interfaces.
inline constexpr char kOcrEngineClass[] = "Windows.Media.Ocr.OcrEngine";

// Passed across the ABI by layout, so the four floats must keep this order. Units are pixels of
// the recognised bitmap: if it was scaled to half size, an X of 50 lies at 100 in the source.
struct Rect {
    float X;
    float Y;
    float Width;
    float Height;
};

struct IOcrWord : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_BoundingRect(Rect* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Text(HSTRING* value) = 0;
};

struct IOcrLine : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Words(IVectorView<IOcrWord*>** value) = 0;
};

struct IOcrResult : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Lines(IVectorView<IOcrLine*>** value) = 0;
};

struct IOcrEngine : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RecognizeAsync(ISoftwareBitmap* bitmap,
                                                     IAsyncOperation<IOcrResult*>** result) = 0;
};

struct IOcrEngineStatics : IInspectable {
    // Applies to width and height alike. A larger bitmap is rejected, so it has to be scaled down
    // before recognition.
    virtual HRESULT STDMETHODCALLTYPE get_MaxImageDimension(UINT32* value) = 0;
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    // Succeeds with null when no language of the user's profile has recognition installed.
    virtual HRESULT STDMETHODCALLTYPE TryCreateFromUserProfileLanguages(IOcrEngine** result) = 0;
};

using OcrResultHandler = AsyncOperationCompletedHandler<IOcrResult*>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IOcrWord, 0x3c2a477a, 0x5cd9, 0x3525, 0xba, 0x2a, 0x23, 0xd1, 0xe0, 0xa6, 0x8a, 0x1d);
__CRT_UUID_DECL(quillet::winrt::IOcrLine, 0x0043a16f, 0xe31f, 0x3a24, 0x89, 0x9c, 0xd4, 0x44, 0xbd, 0x08, 0x81, 0x24);
__CRT_UUID_DECL(quillet::winrt::IOcrResult, 0x9bd235b2, 0x175b, 0x3d6a, 0x92, 0xe2, 0x38, 0x8c, 0x20, 0x6e, 0x2f, 0x63);
__CRT_UUID_DECL(quillet::winrt::IOcrEngine, 0x5a14bc41, 0x5b76, 0x3140, 0xb6, 0x80, 0x88, 0x25, 0x56, 0x26, 0x83, 0xac);
__CRT_UUID_DECL(quillet::winrt::IOcrEngineStatics, 0x5bffa85a, 0x3384, 0x3540, 0x99, 0x40, 0x69, 0x91, 0x20, 0xd4, 0x28,
                0xa8);
__CRT_UUID_DECL(quillet::winrt::OcrResultHandler, 0x989c1371, 0x444a, 0x5e7e, 0xb1, 0x97, 0x9e, 0xaa, 0xf9, 0xd2, 0x82,
                0x9a);
