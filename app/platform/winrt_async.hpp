// Waiting for the Windows Runtime's operations, and hearing its events. The waits block, so they belong on a pool or
// watcher thread that is in the multithreaded apartment, never on the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

#include "app/platform/winrt.hpp"

namespace quillet::winrt {

inline constexpr std::chrono::milliseconds kAsyncDeadline = std::chrono::seconds(5);

namespace detail {

template <class Delegate, class Signature = decltype(&Delegate::Invoke)>
class AgileDelegate;

template <class Delegate, class... Parameters>
class AgileDelegate<Delegate, HRESULT (STDMETHODCALLTYPE Delegate::*)(Parameters...)> final
    : public ComObject<Delegate, IAgileObject> {
public:
    explicit AgileDelegate(std::function<void()> action) : action_(std::move(action)) {
        CoCreateFreeThreadedMarshaler(static_cast<Delegate*>(this), marshaler_.put());
    }

    /// Whoever marshals the handler, and does not ask whether it is agile, gets no proxy either.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == __uuidof(IMarshal) && marshaler_) return marshaler_->QueryInterface(iid, object);
        return AgileDelegate::ComObject::QueryInterface(iid, object);
    }

    HRESULT STDMETHODCALLTYPE Invoke(Parameters...) noexcept override {
        action_();
        return S_OK;
    }

private:
    const std::function<void()> action_;
    ComPtr<IUnknown> marshaler_;
};

/// The end of an operation, which one thread reaches and another waits for.
class End {
public:
    void reach();
    /// False when `stop` came first.
    [[nodiscard]] bool wait(const std::stop_token& stop);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
};

/// Returns once the operation is no longer running. At the deadline it cancels the operation and fails.
[[nodiscard]] Result<void> poll_until_ended(const ComPtr<IAsyncInfo>& operation, std::chrono::milliseconds deadline);

}  // namespace detail

/// The operation's result, found by polling. One that is still running at the deadline is cancelled, and fails.
template <class T>
[[nodiscard]] Result<Owned<T>> wait_async(const Result<ComPtr<IAsyncOperation<T>>>& operation,
                                          std::chrono::milliseconds deadline = kAsyncDeadline) {
    ASSIGN_OR_RETURN(const ComPtr<IAsyncInfo> info, as<IAsyncInfo>(operation));
    RETURN_IF_ERROR(detail::poll_until_ended(info, deadline));
    return call(operation, &IAsyncOperation<T>::GetResults);
}

/// The operation's result, however long it takes. When `stop` is requested it is cancelled, and fails. The IID of its
/// completion handler must be declared.
template <class T>
[[nodiscard]] Result<Owned<T>> wait_completed(const Result<ComPtr<IAsyncOperation<T>>>& operation,
                                              const std::stop_token& stop = {}) {
    ASSIGN_OR_RETURN(const AsyncStatus status, call(operation, &IAsyncInfo::get_Status));
    if (status == AsyncStatus::Started) {
        const auto end = std::make_shared<detail::End>();
        const auto handler =
            make_com<detail::AgileDelegate<AsyncOperationCompletedHandler<T>>>([end] { end->reach(); });
        RETURN_IF_ERROR(perform(operation, &IAsyncOperation<T>::put_Completed, handler.get()));
        if (!end->wait(stop)) {
            std::ignore = perform(operation, &IAsyncInfo::Cancel);
            return fail(hresult_error(E_ABORT));
        }
    }
    return call(operation, &IAsyncOperation<T>::GetResults);
}

/// Hears an event for as long as it lives.
class Subscription {
public:
    Subscription() = default;

    /// Windows calls `action` on any thread, and perhaps once more after the subscription has ended: it must share the
    /// ownership of what it touches, and must not throw. An event that cannot be subscribed to, as of an empty
    /// `source`, is never heard.
    template <class Source, class Delegate>
    Subscription(ComPtr<Source> source, HRESULT (STDMETHODCALLTYPE Source::*add)(Delegate*, EventRegistrationToken*),
                 HRESULT (STDMETHODCALLTYPE Source::*remove)(EventRegistrationToken), std::function<void()> action) {
        const auto handler = make_com<detail::AgileDelegate<Delegate>>(std::move(action));
        if (const auto token = call(source, add, handler.get())) {
            remove_ = [source, remove, token = *token] { (source.get()->*remove)(token); };
        }
    }

    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription other) noexcept {
        std::swap(remove_, other.remove_);
        return *this;
    }
    ~Subscription() {
        if (remove_) remove_();
    }

    /// Whether the event will be heard.
    explicit operator bool() const { return remove_ != nullptr; }

private:
    std::function<void()> remove_;
};

}  // namespace quillet::winrt
