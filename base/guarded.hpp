#pragma once

#include <mutex>
#include <utility>

namespace quillet {

/// A value that can only be reached while its lock is held.
template <class T>
class Guarded {
public:
    /// Holds the lock for as long as it lives.
    template <class Value>
    class Locked {
    public:
        Locked(std::mutex& mutex, Value& value) : lock_(mutex), value_(value) {}
        Value& operator*() const { return value_; }
        Value* operator->() const { return &value_; }

    private:
        std::unique_lock<std::mutex> lock_;
        Value& value_;
    };

    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    [[nodiscard]] Locked<T> lock() { return {mutex_, value_}; }
    [[nodiscard]] Locked<const T> lock() const { return {mutex_, value_}; }

    [[nodiscard]] T copy() const { return *lock(); }
    void set(T value) { *lock() = std::move(value); }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace quillet
