// Windows.Storage.Streams.DataReader: the bytes of a buffer or a stream.
#pragma once

#include "app/platform/abi/streams.hpp"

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
    virtual HRESULT STDMETHODCALLTYPE ReadBytes(UINT32 value_size, UINT8* value) = 0;
    QUILLET_UNUSED_SLOT(15);
    QUILLET_UNUSED_SLOT(16);
    QUILLET_UNUSED_SLOT(17);
    QUILLET_UNUSED_SLOT(18);
    QUILLET_UNUSED_SLOT(19);
    QUILLET_UNUSED_SLOT(20);
    QUILLET_UNUSED_SLOT(21);
    QUILLET_UNUSED_SLOT(22);
    QUILLET_UNUSED_SLOT(23);
    QUILLET_UNUSED_SLOT(24);
    QUILLET_UNUSED_SLOT(25);
    QUILLET_UNUSED_SLOT(26);
    QUILLET_UNUSED_SLOT(27);
    QUILLET_UNUSED_SLOT(28);
    virtual HRESULT STDMETHODCALLTYPE LoadAsync(UINT32 count, IAsyncOperation<UINT32>** operation) = 0;
};

struct IDataReaderFactory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateDataReader(IInputStream* input_stream, IDataReader** data_reader) = 0;
};

struct IDataReaderStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE FromBuffer(IBuffer* buffer, IDataReader** data_reader) = 0;
};

using DataReaderLoadHandler = AsyncOperationCompletedHandler<UINT32>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IDataReader, 0xe2b50029, 0xb4c1, 0x4314, 0xa4, 0xb8, 0xfb, 0x81, 0x3a, 0x2f, 0x27,
                0x5e);
__CRT_UUID_DECL(quillet::winrt::IDataReaderStatics, 0x11fcbfc8, 0xf93a, 0x471b, 0xb1, 0x21, 0xf3, 0x79, 0xe3, 0x49,
                0x31, 0x3c);
__CRT_UUID_DECL(quillet::winrt::IBuffer, 0x905a0fe0, 0xbc53, 0x11df, 0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda);
__CRT_UUID_DECL(quillet::winrt::IDataReaderFactory, 0xd7527847, 0x57da, 0x4e15, 0x91, 0x4c, 0x06, 0x80, 0x66, 0x99,
                0xa0, 0x98);
__CRT_UUID_DECL(quillet::winrt::DataReaderLoadHandler, 0x9343b6e7, 0xe3d2, 0x5e4a, 0xab, 0x2d, 0x2b, 0xce, 0x49, 0x19,
                0xa6, 0xa4);
