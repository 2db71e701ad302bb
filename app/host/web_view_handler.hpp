#pragma once

#include <functional>
#include <utility>

#include "app/platform/com.hpp"

namespace quillet::host {

/// Implements one of WebView2's handler interfaces, which have the single method `Invoke`, with a function.
template <class Interface, class Method = decltype(&Interface::Invoke)>
class Handler;

template <class Interface, class... Parameters>
class Handler<Interface, HRESULT (STDMETHODCALLTYPE Interface::*)(Parameters...)> final : public ComObject<Interface> {
public:
    /// The function must not throw.
    explicit Handler(std::function<void(Parameters...)> function) : function_(std::move(function)) {}

    STDMETHODIMP Invoke(Parameters... parameters) noexcept override {
        function_(parameters...);
        return S_OK;
    }

private:
    std::function<void(Parameters...)> function_;
};

}  // namespace quillet::host
