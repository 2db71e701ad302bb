// Windows.Storage and Windows.Storage.Streams: files, and the streams that they are read through.
#pragma once

#include "app/platform/abi/foundation.hpp"

namespace quillet::winrt {

// Opens files and stream references, and gives other interfaces the stream types they pass on. A
// path leads through GetFileFromPathAsync to a file; QueryInterface on that file for
// IRandomAccessStreamReference then allows OpenReadAsync, whose result gives the readable stream.
inline constexpr char kStorageFileClass[] = "Windows.Storage.StorageFile";

// Empty, as the pointer serves only as the result of an operation and as the start of a
// QueryInterface.
struct IStorageFile : IInspectable {};

struct IInputStream : IInspectable {};

struct IRandomAccessStream : IInspectable {
    // The size is in bytes and 64 bits wide, so it needs a range check before it goes into a
    // 32-bit length.
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT64* value) = 0;
};

// WinRT interfaces do not inherit from one another in the ABI. To use the opened stream as an
// IRandomAccessStream takes a QueryInterface; a cast would call through the wrong table.
struct IRandomAccessStreamWithContentType : IInspectable {};

struct IStorageFileStatics : IInspectable {
    // Needs an absolute path with backslashes; forward slashes make it fail.
    virtual HRESULT STDMETHODCALLTYPE GetFileFromPathAsync(HSTRING path,
                                                           IAsyncOperation<IStorageFile*>** operation) = 0;
};

struct IRandomAccessStreamReference : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE
    OpenReadAsync(IAsyncOperation<IRandomAccessStreamWithContentType*>** operation) = 0;
};

using StorageFileHandler = AsyncOperationCompletedHandler<IStorageFile*>;

using OpenedStreamHandler = AsyncOperationCompletedHandler<IRandomAccessStreamWithContentType*>;

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IStorageFileStatics, 0x5984c710, 0xdaf2, 0x43c8, 0x8b, 0xb4, 0xa4, 0xd3, 0xea, 0xcf,
                0xd0, 0x3f);
__CRT_UUID_DECL(quillet::winrt::IRandomAccessStreamReference, 0x33ee3134, 0x1dd6, 0x4e3a, 0x80, 0x67, 0xd1, 0xc1, 0x62,
                0xe8, 0x64, 0x2b);
__CRT_UUID_DECL(quillet::winrt::StorageFileHandler, 0xe521c894, 0x2c26, 0x5946, 0x9e, 0x61, 0x2b, 0x5e, 0x18, 0x8d,
                0x01, 0xed);
__CRT_UUID_DECL(quillet::winrt::OpenedStreamHandler, 0x3dddecf4, 0x1d39, 0x58e8, 0x83, 0xb1, 0xdb, 0xed, 0x54, 0x1c,
                0x7f, 0x35);
__CRT_UUID_DECL(quillet::winrt::IStorageFile, 0xfa3f6186, 0x4214, 0x428c, 0xa6, 0x4c, 0x14, 0xc9, 0xac, 0x73, 0x15,
                0xea);
__CRT_UUID_DECL(quillet::winrt::IRandomAccessStream, 0x905a0fe1, 0xbc53, 0x11df, 0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6,
                0x86, 0xda);
__CRT_UUID_DECL(quillet::winrt::IRandomAccessStreamWithContentType, 0xcc254827, 0x4b3d, 0x438f, 0x92, 0x32, 0x10, 0xc7,
                0x6b, 0xc7, 0xe0, 0x38);
__CRT_UUID_DECL(quillet::winrt::IInputStream, 0x905a0fe2, 0xbc53, 0x11df, 0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86,
                0xda);
