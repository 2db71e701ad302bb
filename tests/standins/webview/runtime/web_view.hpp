// The web view: turns the relay's frames into events, and the program's calls into frames.
#pragma once

#include <vector>

#include "tests/standins/webview/runtime/object.hpp"

namespace quillet::standin {

class WebView final : public Object<ICoreWebView2_19, ICoreWebView2> {
public:
    /// Raises the event that the frame stands for, and answers the relay.
    void raise(const Frame& frame);

    /// Lets go of every handler. Later calls fail.
    void close();

    HRESULT get_Settings(ICoreWebView2Settings** settings) override;
    HRESULT Navigate(LPCWSTR uri) override;
    HRESULT PostWebMessageAsJson(LPCWSTR json) override;
    HRESULT AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
    HRESULT put_MemoryUsageTargetLevel(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL level) override;

// Declares the method that subscribes to an event. The handlers of all events share one list.
#define WEB_VIEW_EVENT(Event)                                                                                  \
    HRESULT add_##Event(ICoreWebView2##Event##EventHandler* handler, EventRegistrationToken* token) override { \
        REQUIRE_OWNER_THREAD();                                                                                \
        return subscribe(__uuidof(ICoreWebView2##Event##EventHandler), handler, token);                        \
    }
    WEB_VIEW_EVENT(NavigationStarting)
    WEB_VIEW_EVENT(ContentLoading)
    WEB_VIEW_EVENT(NavigationCompleted)
    WEB_VIEW_EVENT(ProcessFailed)
    WEB_VIEW_EVENT(WebMessageReceived)
    WEB_VIEW_EVENT(NewWindowRequested)
    WEB_VIEW_EVENT(WebResourceRequested)
#undef WEB_VIEW_EVENT

private:
    struct Subscription {
        IID kind;
        ComPtr<IUnknown> handler;
    };

    HRESULT subscribe(REFIID kind, IUnknown* handler, EventRegistrationToken* token);
    template <class Handler, class Args>
    ComPtr<Args> invoke(ComPtr<Args> args);
    void raise_message(const Frame& frame);
    void raise_resource(const Frame& frame);

    std::vector<Subscription> subscriptions_;
    std::vector<std::wstring> filters_;
    bool closed_ = false;
};

}  // namespace quillet::standin
