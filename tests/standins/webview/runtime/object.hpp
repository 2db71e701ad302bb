// The base of the runtime's COM objects. It shares no code with the program's, so that it can check it.
#pragma once

#include <windows.h>

#include <cxxabi.h>

#include <typeinfo>

#include <wrl/client.h>

#include "app/platform/abi/webview2.hpp"
#include "tests/standins/webview/runtime/session.hpp"

/// Opens every method: refuses and reports a call on another thread than the owner.
#define REQUIRE_OWNER_THREAD() \
    if (!session().check_thread(__func__)) return RPC_E_WRONG_THREAD

namespace quillet::standin {

using Microsoft::WRL::ComPtr;

/// Implements IUnknown for `Interface` and the earlier revisions it extends, and counts itself while alive.
template <class Interface, class... Earlier>
class Object : public Interface {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        *object = nullptr;
        REQUIRE_OWNER_THREAD();
        if (iid != __uuidof(IUnknown) && iid != __uuidof(Interface) && (... && (iid != __uuidof(Earlier)))) {
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }

    ULONG AddRef() override {
        std::ignore = session().check_thread("AddRef of " + name());
        return ++references_;
    }

    ULONG Release() override {
        std::ignore = session().check_thread("Release of " + name());
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    Object() { session().count_object(name(), 1); }
    virtual ~Object() { session().count_object(name(), -1); }

private:
    static const std::string& name() {
        static const auto* const name =
            new std::string(abi::__cxa_demangle(typeid(Interface).name(), nullptr, nullptr, nullptr));
        return *name;
    }

    std::atomic<ULONG> references_ = 0;
};

template <class T, class... Arguments>
[[nodiscard]] ComPtr<T> make(Arguments&&... arguments) {
    return ComPtr<T>(new T(std::forward<Arguments>(arguments)...));
}

/// Fills an out parameter with a new reference.
template <class T, class Interface>
HRESULT hand_out(const ComPtr<T>& object, Interface** out) {
    *out = ComPtr<T>(object).Detach();
    return S_OK;
}

/// Fills an out parameter with a string that the caller frees.
inline HRESULT hand_out(const std::wstring& text, LPWSTR* out) {
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    std::copy_n(text.c_str(), text.size() + 1, *out);
    return S_OK;
}

/// Reports a misuse and gives the result to refuse it with.
inline HRESULT refuse(std::string_view fault, HRESULT result = E_INVALIDARG) {
    session().fault(fault);
    return result;
}

}  // namespace quillet::standin
