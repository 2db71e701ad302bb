// Operations, lists and boxed values, played from the scene. Include this to write a class.
#pragma once

#include <mutex>
#include <thread>

#include "tests/standins/winrt/scene_object.hpp"

namespace quillet::standin {

/// Implements a generic interface that is handed out but never asked for, and so has no declared IID.
template <class Generic, class Other>
class GenericObject : public Generic, public RuntimeObject<Other> {
    using Base = RuntimeObject<Other>;

public:
    using Base::Base;

    // Both bases carry their own IUnknown. These three overrides serve both, so that a pointer to
    // either one shares a single reference count.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return Base::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return Base::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return Base::Release(); }
    // Overridden here because Generic leaves these undefined as well, and the class could not be
    // created otherwise.
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
};

// Starts when built and ends once, as completed, failed or canceled. A worker thread and the
// caller may race to end it or to set the handler; the mutex settles the order.
template <class Class, class T>
class Operation final : public GenericObject<winrt::IAsyncOperation<T>, winrt::IAsyncInfo> {
    using Status = winrt::AsyncStatus;
    using Handler = winrt::AsyncOperationCompletedHandler<T>;

public:
    explicit Operation(const Place& place) : Operation::GenericObject(place) {
        // Without a thread the operation stays Started until Cancel ends it.
        if (place.says("$hang")) return;
        const std::chrono::milliseconds delay(as_unsigned(member(place.value, "$delay")).value_or(3));
        // The thread holds its own reference, so the operation outlives a caller who releases it
        // early. The delay is 3 ms unless the scene gives "$delay".
        std::thread([self = ComPtr<Operation>(this), delay, fails = place.says("$fail")] {
            const Apartment apartment(Apartment::kMultiThreaded);
            std::this_thread::sleep_for(delay);
            self->end(fails ? Status::Error : Status::Completed);
        }).detach();
    }

    HRESULT STDMETHODCALLTYPE put_Completed(Handler* handler) override {
        const ComPtr<Handler> held(handler);
        // The handler may run on the worker thread, whatever apartment it came from, so it has to
        // be agile. A breach is recorded, and the handler is still used.
        if (!held.template as<IAgileObject>() || !held.template as<IMarshal>())
            record_fault(this->place().path + " got a handler that is not agile");
        // Checking and storing under one lock keeps end from finishing in between, which would
        // leave the handler uncalled.
        std::unique_lock lock(mutex_);
        if (status_ == Status::Started) {
            handler_ = held;
        } else {
            // Unlocked first, because a handler that calls Cancel would take the same mutex again
            // and deadlock.
            lock.unlock();
            held->Invoke(this, status_);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetResults(T* result) override {
        const Place place = this->place();
        if (status_ == Status::Started) record_fault(place.path + " was asked for its result while it ran");
        if (status_ != Status::Completed) return E_FAIL;
        // {"$delay": 50, "$value": true} completes after 50 ms with true. Without "$delay" the
        // place itself is the result.
        return give<Class>(place.says("$delay") ? Place{place.path, member(place.value, "$value")} : place, result);
    }

    HRESULT STDMETHODCALLTYPE get_Status(Status* status) override {
        *status = status_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Cancel() override {
        record_call(this->place().path + "/Cancel");
        end(Status::Canceled);
        return S_OK;
    }

private:
    void end(Status status) {
        std::unique_lock lock(mutex_);
        // The first end wins: after a Cancel, the worker's later Completed changes nothing and
        // calls no handler.
        if (status_ != Status::Started) return;
        status_ = status;
        // Moving the handler out drops the operation's reference to it, which breaks a cycle if
        // the handler holds the operation.
        const ComPtr<Handler> handler = std::move(handler_);
        lock.unlock();
        if (handler) handler->Invoke(this, status);
    }

    std::mutex mutex_;
    // Atomic because GetResults and get_Status read it without the mutex.
    std::atomic<Status> status_ = Status::Started;
    ComPtr<Handler> handler_;
};

// Shows a scene array as a vector view. Items are built anew at each GetAt, so two calls for one
// index return different objects.
template <class Class, class T>
class List final : public GenericObject<winrt::IVectorView<T>, IInspectable> {
public:
    using List::GenericObject::GenericObject;

    HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T* item) override {
        const Place place = this->place();
        return index < place.value.size() ? give<Class>(place.at(index), item) : E_INVALIDARG;
    }

    HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) override {
        *size = static_cast<UINT32>(this->place().value.size());
        return S_OK;
    }
};

template <class Class, class T>
class Reference final : public GenericObject<winrt::IReference<T>, IInspectable> {
public:
    using Reference::GenericObject::GenericObject;

    HRESULT STDMETHODCALLTYPE get_Value(T* value) override { return give<Class>(this->place(), value); }
};

namespace detail {

// The overloads below are more specialized, so the type of the out pointer alone picks an
// operation, a list, a boxed value or a plain object.
template <class Class, class Interface>
void make(const Place& place, Interface** out) {
    *out = place.value.is_null() ? nullptr : new Class(place);
}

// Made even for a null place; the null then shows up as the operation's result.
template <class Class, class T>
void make(const Place& place, winrt::IAsyncOperation<T>** out) {
    *out = new Operation<Class, T>(place);
}

template <class Class, class T>
void make(const Place& place, winrt::IVectorView<T>** out) {
    *out = place.value.is_null() ? nullptr : new List<Class, T>(place);
}

template <class Class, class T>
void make(const Place& place, winrt::IReference<T>** out) {
    *out = place.value.is_null() ? nullptr : new Reference<Class, T>(place);
}

}  // namespace detail

// Turns a place into whatever the out pointer asks for. Nested types unwrap one layer at a time:
// an operation's GetResults calls this again for a list, and the list's GetAt calls it for an
// item, with Class passed along until an object is built.
template <class Class, class T>
HRESULT give(const Place& place, T* out) {
    *out = T{};
    // The out value is cleared before this, so a refused call leaves null or zero behind.
    if (place.says("$refuse")) return E_FAIL;
    if constexpr (std::is_same_v<T, HSTRING>) {
        *out = winrt::HString(as_text(place.value).value_or("")).release();
    } else if constexpr (std::is_pointer_v<T>) {
        detail::make<Class>(place, out);
    } else if (!place.value.is_null()) {
        // These two are structs around a 64-bit tick count, so the number is read first and then
        // wrapped. A null place keeps the zero value set above.
        if constexpr (std::is_same_v<T, winrt::DateTime> || std::is_same_v<T, winrt::TimeSpan>) {
            *out = T{place.value.get<INT64>()};
        } else {
            *out = place.value.get<T>();
        }
    }
    return S_OK;
}

}  // namespace quillet::standin
