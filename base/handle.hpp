#pragma once

#include <windows.h>

#include <utility>

namespace quillet {

/// The one owner of a Windows resource that `Close` gives back: `using UniqueMenu = Unique<HMENU, DestroyMenu>;`.
/// A zero value owns nothing.
template <class T, auto Close>
class Unique {
public:
    Unique() = default;
    explicit Unique(T value) : value_(value) {}
    Unique(Unique&& other) noexcept : value_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Unique() { reset(); }

    [[nodiscard]] T get() const { return value_; }
    explicit operator bool() const { return value_ != T{}; }

    /// For a call that hands the resource out through a parameter.
    [[nodiscard]] T* put() {
        reset();
        return &value_;
    }

    /// Gives the resource up without closing it.
    T release() { return std::exchange(value_, T{}); }

    void reset(T value = T{}) {
        if (const T old = std::exchange(value_, value); old != T{}) Close(old);
    }

private:
    T value_{};
};

/// A kernel handle. Windows reports failure by null or by INVALID_HANDLE_VALUE; here both own nothing.
class UniqueHandle : public Unique<HANDLE, CloseHandle> {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : Unique(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
};

/// Memory that a Windows call allocated with LocalAlloc.
template <class Pointer>
using UniqueLocal = Unique<Pointer, LocalFree>;

}  // namespace quillet
