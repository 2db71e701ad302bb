// Windows.Storage.Streams.DataReader: the bytes of a buffer.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

inline constexpr char kDataReaderClass[] = "Windows.Storage.Streams.DataReader";

struct IBuffer : IInspectable {};

struct IDataReader : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    QUILLET_UNUSED_SLOT(7);
    QUILLET_UNUSED_SLOT(8);
    QUILLET_UNUSED_SLOT(9);
    QUILLET_UNUSED_SLOT(10);
    QUILLET_UNUSED_SLOT(11);
    QUILLET_UNUSED_SLOT(12);
    virtual HRESULT STDMETHODCALLTYPE ReadByte(UINT8* value) = 0;
};

struct IDataReaderStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE FromBuffer(IBuffer* buffer, IDataReader** data_reader) = 0;
};

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IDataReader, 0xe2b50029, 0xb4c1, 0x4314, 0xa4, 0xb8, 0xfb, 0x81, 0x3a, 0x2f, 0x27,
                0x5e);
__CRT_UUID_DECL(quillet::winrt::IDataReaderStatics, 0x11fcbfc8, 0xf93a, 0x471b, 0xb1, 0x21, 0xf3, 0x79, 0xe3, 0x49,
                0x31, 0x3c);
__CRT_UUID_DECL(quillet::winrt::IBuffer, 0x905a0fe0, 0xbc53, 0x11df, 0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda);
