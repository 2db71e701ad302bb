#pragma once

#include "app/platform/abi/data_reader.hpp"
#include "base/encoding.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {

/// Written as an array of bytes.
struct Buffer final : RuntimeObject<winrt::IBuffer> {
    using RuntimeObject::place;
    using RuntimeObject::RuntimeObject;
};

/// Written as `{Base64, Size, Load}`; the last two follow from the first unless they are given.
struct Stream final
    : RuntimeObject<winrt::IRandomAccessStreamWithContentType, winrt::IRandomAccessStream, winrt::IInputStream> {
    using RuntimeObject::place;
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE get_Size(UINT64* size) override {
        *size = bytes_of(place()).size();
        return place().says("Size") ? answer("Size", size) : S_OK;
    }

    static std::string bytes_of(const Place& stream) { return base64_decode(text_at(stream.value, "Base64")).value(); }
};

}  // namespace quillet::standin
