// Text recognition, with the files and bitmaps that it reads. No file is opened: sizes and words are the scene's.

#include "app/platform/abi/ocr.hpp"

#include <activation.h>

#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::winrt {

/// A scene has `[x, y, width, height]`.
static void from_json(const Json& json, Rect& rect) {
    // The conversion sits in this namespace because the JSON library finds it through the type
    // that is converted. `[10, 20, 50, 12]` becomes x 10, y 20, width 50 and height 12. A shorter
    // array throws, and a fifth number is ignored.
    rect = {json.at(0).get<float>(), json.at(1).get<float>(), json.at(2).get<float>(), json.at(3).get<float>()};
}

}  // namespace quillet::winrt

namespace quillet::standin {
namespace {

using namespace winrt;

// Plays a stream that has a size and no bytes. The size is whatever the scene states, so a huge
// file needs no such file on disk.
struct FileStream final : RuntimeObject<IRandomAccessStreamWithContentType, IRandomAccessStream> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Size(UINT64* size) override { return answer("Size", size); }
};

// Carries both interfaces because a caller gets the file as `IStorageFile` and then asks it for
// `IRandomAccessStreamReference` in order to open it. A `$lacks` list in the scene can deny either
// one.
struct StorageFile final : RuntimeObject<IStorageFile, IRandomAccessStreamReference> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE OpenReadAsync(IAsyncOperation<IRandomAccessStreamWithContentType*>** operation) override {
        return answer_call<FileStream>("OpenRead", operation);
    }
};

struct StorageFileStatics final : RuntimeObject<IStorageFileStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetFileFromPathAsync(HSTRING path, IAsyncOperation<IStorageFile*>** operation) override {
        // The path goes into the recorded arguments and does not choose the answer: the scene's
        // one `GetFileFromPath` member serves whatever path is asked for.
        return answer_call<StorageFile>("GetFileFromPath", operation, text_of(path));
    }
};

// The setters record their values and store nothing, so a test learns the wanted scaling from the
// recorded calls, not from the bitmap that comes out.
struct BitmapTransform final : RuntimeObject<IBitmapTransform> {
    using RuntimeObject::RuntimeObject;

    // A width of 800 is recorded as `[800]` under this object's path with `/ScaledWidth` added.
    // The setter returns `E_FAIL` if the scene has `$refuse` there.
    HRESULT STDMETHODCALLTYPE put_ScaledWidth(UINT32 value) override { return act("ScaledWidth", value); }
    HRESULT STDMETHODCALLTYPE put_ScaledHeight(UINT32 value) override { return act("ScaledHeight", value); }
    HRESULT STDMETHODCALLTYPE put_InterpolationMode(BitmapInterpolationMode value) override {
        return act("InterpolationMode", value);
    }
};

struct BitmapTransformFactory final : RuntimeObject<IActivationFactory> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ActivateInstance(IInspectable** instance) override {
        // Passes on the factory's own place instead of a member of it, so the setters' calls are
        // recorded directly under the path of the class. The activation itself is not recorded.
        return give<BitmapTransform>(place(), instance);
    }
};

// Has nothing to answer: it is just a token that goes from the decoder to the recogniser. It still
// counts as held until it is released, so a leaked bitmap shows up in the calls file.
struct SoftwareBitmap final : RuntimeObject<ISoftwareBitmap> {
    using RuntimeObject::RuntimeObject;
};

// One object plays the decoder and its frame, so the pixel size and the bitmap are reached from
// the decoder by `QueryInterface`.
struct BitmapDecoder final : RuntimeObject<IBitmapDecoder, IBitmapFrame, IBitmapFrameWithSoftwareBitmap> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_PixelWidth(UINT32* value) override { return answer("PixelWidth", value); }
    HRESULT STDMETHODCALLTYPE get_PixelHeight(UINT32* value) override { return answer("PixelHeight", value); }
    // The transform is not examined and is left out of the record, which holds format, alpha,
    // orientation and colours in that order. Tests that index into the arguments rely on this
    // order.
    HRESULT STDMETHODCALLTYPE GetSoftwareBitmapTransformedAsync(
        BitmapPixelFormat format, BitmapAlphaMode alpha, IBitmapTransform*, ExifOrientationMode orientation,
        ColorManagementMode colours, IAsyncOperation<ISoftwareBitmap*>** operation) override {
        return answer_call<SoftwareBitmap>("GetSoftwareBitmapTransformed", operation, format, alpha, orientation,
                                           colours);
    }
};

struct BitmapDecoderStatics final : RuntimeObject<IBitmapDecoderStatics> {
    using RuntimeObject::RuntimeObject;

    // The stream is ignored, so the decoder's size comes from the scene and has no link to the
    // file that was opened.
    HRESULT STDMETHODCALLTYPE CreateAsync(IRandomAccessStream*, IAsyncOperation<IBitmapDecoder*>** operation) override {
        return answer_call<BitmapDecoder>("Create", operation);
    }
};

struct OcrWord final : RuntimeObject<IOcrWord> {
    using RuntimeObject::RuntimeObject;

    // Read with the `from_json` above, so the scene must give four numbers here.
    HRESULT STDMETHODCALLTYPE get_BoundingRect(Rect* value) override { return answer("BoundingRect", value); }
    HRESULT STDMETHODCALLTYPE get_Text(HSTRING* value) override { return answer("Text", value); }
};

struct OcrLine final : RuntimeObject<IOcrLine> {
    using RuntimeObject::RuntimeObject;

    // The template argument names the class that plays the list's items. `"Words": [{"Text":
    // "Hello", "BoundingRect": [10, 20, 50, 12]}]` describes a line with one word. As a getter it
    // leaves no record of a call.
    HRESULT STDMETHODCALLTYPE get_Words(IVectorView<IOcrWord*>** value) override {
        return answer<OcrWord>("Words", value);
    }
};

struct OcrResult final : RuntimeObject<IOcrResult> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Lines(IVectorView<IOcrLine*>** value) override {
        return answer<OcrLine>("Lines", value);
    }
};

struct OcrEngine final : RuntimeObject<IOcrEngine> {
    using RuntimeObject::RuntimeObject;

    // The bitmap is not looked at: the words come from the scene's `Recognize` member, whatever
    // was decoded before.
    HRESULT STDMETHODCALLTYPE RecognizeAsync(ISoftwareBitmap*, IAsyncOperation<IOcrResult*>** operation) override {
        return answer_call<OcrResult>("Recognize", operation);
    }
};

struct OcrEngineStatics final : RuntimeObject<IOcrEngineStatics> {
    using RuntimeObject::RuntimeObject;

    // This limit is merely reported. `RecognizeAsync` does not enforce it, so keeping to it is up
    // to the caller.
    HRESULT STDMETHODCALLTYPE get_MaxImageDimension(UINT32* value) override {
        return answer("MaxImageDimension", value);
    }
    // Hands out the engine itself rather than an operation, as creation is synchronous in this
    // interface.
    HRESULT STDMETHODCALLTYPE TryCreateFromUserProfileLanguages(IOcrEngine** engine) override {
        return answer_call<OcrEngine>("TryCreateFromUserProfileLanguages", engine);
    }
};

}  // namespace

// The place given here is the root for what the object hands out: the paths of files and streams
// are built by adding member names to it.
ComPtr<IUnknown> storage_file_statics(const Place& place) {
    return make_com<StorageFileStatics>(place).as<IUnknown>();
}

ComPtr<IUnknown> bitmap_transform_factory(const Place& place) {
    return make_com<BitmapTransformFactory>(place).as<IUnknown>();
}

ComPtr<IUnknown> bitmap_decoder_statics(const Place& place) {
    return make_com<BitmapDecoderStatics>(place).as<IUnknown>();
}

ComPtr<IUnknown> ocr_engine_statics(const Place& place) {
    return make_com<OcrEngineStatics>(place).as<IUnknown>();
}

}  // namespace quillet::standin
