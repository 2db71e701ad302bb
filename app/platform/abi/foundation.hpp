// What every part of the Windows Runtime builds on; MinGW's header for it does not compile.
//
// The order of the methods is the layout of the virtual table, and an interface ends at its last method in use. A class
// appears as a pointer to its default interface. An instance of a generic interface has an IID of its own, which is
// declared, through an alias, only where one is asked for: beside the interfaces that use it.
#pragma once

#include <windows.h>

#include <eventtoken.h>
#include <inspectable.h>

#include "app/platform/abi/unused_slots.hpp"

namespace quillet::winrt {

enum class AsyncStatus : INT32 { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

/// In steps of 100 ns since 1601.
struct DateTime {
    INT64 UniversalTime;
};

/// In steps of 100 ns.
struct TimeSpan {
    INT64 Duration;
};

template <class T>
struct IAsyncOperation;

template <class T>
struct AsyncOperationCompletedHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(IAsyncOperation<T>* operation, AsyncStatus status) = 0;
};

template <class T>
struct IAsyncOperation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(AsyncOperationCompletedHandler<T>* handler) = 0;
    QUILLET_UNUSED_SLOT(7);
    virtual HRESULT STDMETHODCALLTYPE GetResults(T* result) = 0;
};

template <class Sender, class Arguments>
struct TypedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(Sender sender, Arguments arguments) = 0;
};

template <class T>
struct IVectorView : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T* item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
};

template <class T>
struct IReference : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Value(T* value) = 0;
};

struct IAsyncInfo : IInspectable {
    QUILLET_UNUSED_SLOT(6);
    virtual HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) = 0;
    QUILLET_UNUSED_SLOT(8);
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
};

struct IClosable : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

}  // namespace quillet::winrt

__CRT_UUID_DECL(quillet::winrt::IAsyncInfo, 0x00000036, 0x0000, 0x0000, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
__CRT_UUID_DECL(quillet::winrt::IClosable, 0x30d5a829, 0x7fa4, 0x4026, 0x83, 0xbb, 0xd7, 0x5b, 0xae, 0x4e, 0xa9, 0x9e);
