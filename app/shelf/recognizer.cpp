/*
 * Has the Windows OCR engine read the words in a picture file. The file is opened and decoded
 * through WinRT, scaled to a size that suits the engine, and recognized; the word boxes are then
 * scaled back. Each asynchronous step is waited for on the calling thread. Results are passed from
 * call to call, and an error ends the work at the next check.
 */
#include "app/shelf/recognizer.hpp"

#include <activation.h>

#include <algorithm>

#include "app/platform/abi/ocr.hpp"
#include "app/platform/winrt_async.hpp"
#include "base/text.hpp"

namespace quillet::shelf {
namespace {

using namespace winrt;

Result<ComPtr<IBitmapDecoder>> open_decoder(const Path& path) {
    // `GetFileFromPathAsync` doesn't accept forward slashes.
    const HString name(replace_all(path.text(), "/", "\\"));
    const auto file = wait_completed(
        call(statics<IStorageFileStatics>(kStorageFileClass), &IStorageFileStatics::GetFileFromPathAsync, name));
    const auto opened = wait_completed(call(file, &IRandomAccessStreamReference::OpenReadAsync));
    ASSIGN_OR_RETURN(const auto stream, as<IRandomAccessStream>(opened));
    return wait_completed(
        call(statics<IBitmapDecoderStatics>(kBitmapDecoderClass), &IBitmapDecoderStatics::CreateAsync, stream.get()));
}

Result<ComPtr<IBitmapTransform>> scaling_to(double width, double height) {
    // The cast drops the fraction, so without the lower bound a thin picture would lose a side: a
    // height of 3 at scale 0.25 is 0.75, which would become 0 and is made 1.
    const auto whole = [](double side) { return static_cast<UINT32>(std::clamp<double>(side, 1, UINT32_MAX)); };
    const auto made = call(statics<IActivationFactory>(kBitmapTransformClass), &IActivationFactory::ActivateInstance);
    ASSIGN_OR_RETURN(auto transform, as<IBitmapTransform>(made));
    RETURN_IF_ERROR(perform(transform, &IBitmapTransform::put_ScaledWidth, whole(width)));
    RETURN_IF_ERROR(perform(transform, &IBitmapTransform::put_ScaledHeight, whole(height)));
    RETURN_IF_ERROR(perform(transform, &IBitmapTransform::put_InterpolationMode, BitmapInterpolationMode::Cubic));
    return transform;
}

Result<std::vector<Word>> words_of(const Result<ComPtr<IOcrResult>>& result, double scale) {
    // Boxes come in pixels of the scaled bitmap. At scale 0.5 `back` is 2, so a word found at X
    // 100 is reported at 200.
    const float back = 1 / static_cast<float>(scale);
    ASSIGN_OR_RETURN(const auto lines, call(result, &IOcrResult::get_Lines));
    std::vector<Word> words;
    // The index is the line's number, shared by all its words, and counts lines without words too.
    for (std::uint32_t index = 0; const auto& line : items(lines)) {
        ASSIGN_OR_RETURN(const auto line_words, call(line, &IOcrLine::get_Words));
        for (const auto& word : items(line_words)) {
            ASSIGN_OR_RETURN(std::string text, call(word, &IOcrWord::get_Text));
            ASSIGN_OR_RETURN(const Rect box, call(word, &IOcrWord::get_BoundingRect));
            words.push_back({std::move(text), index, box.X * back, box.Y * back, box.Width * back, box.Height * back});
        }
        ++index;
    }
    return words;
}

}  // namespace

OcrOutcome recognize_words(const Path& path) {
    // Declared first so that it is destroyed last: the COM pointers below must be released while
    // the apartment still exists.
    const Apartment apartment(Apartment::kMultiThreaded);
    const auto engines = statics<IOcrEngineStatics>(kOcrEngineClass);
    const auto engine = call(engines, &IOcrEngineStatics::TryCreateFromUserProfileLanguages);
    // Whatever keeps the engine from being made ends here as "no language", not as an error.
    if (!engine) return std::nullopt;

    ASSIGN_OR_RETURN(const auto decoder, open_decoder(path));
    ASSIGN_OR_RETURN(const UINT32 width, call(decoder, &IBitmapFrame::get_PixelWidth));
    ASSIGN_OR_RETURN(const UINT32 height, call(decoder, &IBitmapFrame::get_PixelHeight));
    // The engine refuses a bitmap with a side longer than this, so the limit goes into the scale.
    ASSIGN_OR_RETURN(const UINT32 longest_allowed, call(engines, &IOcrEngineStatics::get_MaxImageDimension));
    const double scale = recognition_scale(width, height, longest_allowed);

    // The decoder scales as it reads, so that no bitmap of the full size is ever made.
    ASSIGN_OR_RETURN(const auto transform, scaling_to(width * scale, height * scale));
    // The picture is turned upright by its EXIF orientation before it is read, so the boxes refer
    // to the upright picture and not to the pixels as stored.
    const auto decoding = call(decoder, &IBitmapFrameWithSoftwareBitmap::GetSoftwareBitmapTransformedAsync,
                               BitmapPixelFormat::Bgra8, BitmapAlphaMode::Premultiplied, transform.get(),
                               ExifOrientationMode::RespectExifOrientation, ColorManagementMode::DoNotColorManage);
    ASSIGN_OR_RETURN(const auto bitmap, wait_completed(decoding));
    return words_of(wait_completed(call(engine, &IOcrEngine::RecognizeAsync, bitmap.get())), scale);
}

}  // namespace quillet::shelf
