// Owners for what COM hands out, and a base for the COM objects that we implement.
#pragma once

#include <windows.h>

#include <objbase.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "base/handle.hpp"

namespace quillet {

/// Owns one reference to a COM object, or none. It may be used on whichever threads the object itself allows.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}
    /// Takes a reference of its own: for a pointer that is only lent, such as a handler's argument.
    explicit ComPtr(T* borrowed) noexcept : object_(borrowed) {
        if (object_) object_->AddRef();
    }
    ComPtr(const ComPtr& other) noexcept : ComPtr(other.object_) {}
    ComPtr(ComPtr&& other) noexcept : object_(other.detach()) {}
    template <class Derived>
    requires std::is_convertible_v<Derived*, T*> ComPtr(ComPtr<Derived> other)
    noexcept : object_(other.detach()) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPtr() { reset(); }

    /// Takes over a reference that the caller holds.
    [[nodiscard]] static ComPtr adopt(T* owned) noexcept {
        ComPtr result;
        result.object_ = owned;
        return result;
    }

    [[nodiscard]] T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    void reset() noexcept {
        if (T* object = detach()) object->Release();
    }
    /// Gives the reference away.
    [[nodiscard]] T* detach() noexcept { return std::exchange(object_, nullptr); }
    /// For an out parameter. Drops what was held before.
    [[nodiscard]] T** put() noexcept {
        reset();
        return &object_;
    }
    [[nodiscard]] void** put_void() noexcept { return reinterpret_cast<void**>(put()); }

    /// The same object through another interface; empty when it has no such interface, or when this is empty.
    template <class Other>
    [[nodiscard]] ComPtr<Other> as() const noexcept {
        ComPtr<Other> other;
        if (!object_ || FAILED(object_->QueryInterface(__uuidof(Other), other.put_void()))) return nullptr;
        return other;
    }

private:
    T* object_ = nullptr;
};

/// A new object of a registered class; empty when it cannot be made. The thread must be in an apartment.
template <class Interface>
[[nodiscard]] ComPtr<Interface> create_instance(const CLSID& class_id, DWORD context = CLSCTX_INPROC_SERVER) noexcept {
    ComPtr<Interface> object;
    if (FAILED(CoCreateInstance(class_id, nullptr, context, __uuidof(Interface), object.put_void()))) return nullptr;
    return object;
}

/// Memory that COM allocated for us, such as a returned string or an item id list.
template <class T>
using CoTaskMem = Unique<T*, CoTaskMemFree>;
using CoString = CoTaskMem<wchar_t>;

/// Keeps the calling thread in a COM apartment for its lifetime. Declare it before the objects that need it.
class Apartment {
public:
    enum Model : DWORD {
        kSingleThreaded = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE,
        kMultiThreaded = COINIT_MULTITHREADED,
    };

    explicit Apartment(Model model) noexcept : status_(CoInitializeEx(nullptr, model)) {}
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() {
        if (SUCCEEDED(status_)) CoUninitialize();
    }

    /// Whether COM can be used. It can also on a thread that was in an apartment of the other model, and stays there.
    explicit operator bool() const noexcept { return SUCCEEDED(status_) || status_ == RPC_E_CHANGED_MODE; }
    [[nodiscard]] HRESULT status() const noexcept { return status_; }

private:
    HRESULT status_;
};

/// Runs `work` on a thread of its own in a single-threaded apartment, and waits for it: for the shell's objects, which
/// belong in such an apartment, where the calling thread is in the multithreaded one or must not keep what the shell
/// leaves behind. Gives `fallback` when no thread can be had or `work` throws.
template <class Work, class Value = std::invoke_result_t<Work&>>
[[nodiscard]] Value in_own_single_threaded_apartment(Work work, Value fallback = {}) {
    try {
        std::thread([&] {
            const Apartment apartment(Apartment::kSingleThreaded);
            try {
                if (apartment) fallback = work();
            } catch (const std::exception&) {
                // Ends with the fallback.
            }
        }).join();
    } catch (const std::system_error&) {
        // No thread could be started.
    }
    return fallback;
}

/// Implements IUnknown for a class that answers for exactly the listed interfaces. List IAgileObject too when the
/// object may be called on any thread. Make such objects with `make_com`; no exception may leave their methods.
template <class First, class... Rest>
class ComObject : public First, public Rest... {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = iid == IID_IUnknown ? static_cast<First*>(this) : find<First, Rest...>(iid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    template <class Interface, class... Others>
    void* find(REFIID iid) noexcept {
        if (iid == __uuidof(Interface)) return static_cast<Interface*>(this);
        if constexpr (sizeof...(Others) > 0) return find<Others...>(iid);
        return nullptr;
    }

    std::atomic<ULONG> references_{1};
};

template <class T, class... Arguments>
[[nodiscard]] ComPtr<T> make_com(Arguments&&... arguments) {
    return ComPtr<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace quillet
