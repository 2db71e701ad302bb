#include "app/platform/winrt.hpp"

#include <roapi.h>
#include <winstring.h>

#include <new>

#include "base/wide.hpp"

namespace quillet::winrt {
namespace {

/// The apartment would end with the last thread that leaves it, and unload the libraries of its classes. But their work
/// outlasts our calls: an operation that we have cancelled runs on, and they keep objects of their own for next time.
void keep_multithreaded_apartment() {
    [[maybe_unused]] static const HRESULT kept = [] {
        CO_MTA_USAGE_COOKIE never_returned = nullptr;
        return CoIncrementMTAUsage(&never_returned);
    }();
}

}  // namespace

HString::HString(std::string_view text) {
    const std::wstring wide = widen(text);
    if (FAILED(WindowsCreateString(wide.data(), static_cast<UINT32>(wide.size()), put()))) throw std::bad_alloc();
}

void HString::close(HSTRING string) {
    WindowsDeleteString(string);
}

std::string text_of(HSTRING string) {
    UINT32 length = 0;
    const wchar_t* const units = WindowsGetStringRawBuffer(string, &length);
    return narrow_lossy({units, length});
}

Result<void> detail::get_factory(std::string_view class_name, const IID& iid, void** factory) {
    keep_multithreaded_apartment();
    return check_hresult(RoGetActivationFactory(HString(class_name), iid, factory), class_name);
}

}  // namespace quillet::winrt
