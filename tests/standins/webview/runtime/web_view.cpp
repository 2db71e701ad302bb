/*
 * Turns the relay's frames into web view events, and the program's calls into frames for the
 * relay. A frame enters at raise, which picks the event by the frame's kind, builds its arguments
 * and passes them to invoke. That runs the matching handlers from subscriptions_, and what they
 * decided goes back under the frame's id. Calls such as Navigate send a frame through session()
 * instead. Once close has set closed_, no further handler runs.
 */
#include "tests/standins/webview/runtime/web_view.hpp"

#include <shlwapi.h>

#include <algorithm>

#include "base/wide.hpp"
#include "tests/standins/webview/runtime/event_args.hpp"
#include "tests/standins/webview/runtime/resources.hpp"
#include "tests/standins/webview/runtime/wine_paths.hpp"

namespace quillet::standin {
namespace {

const HRESULT kClosed = HRESULT_FROM_WIN32(ERROR_INVALID_STATE);

/// None of these has a counterpart in the browser that shows the page.
class Settings final
    : public Object<ICoreWebView2Settings6, ICoreWebView2Settings5, ICoreWebView2Settings3, ICoreWebView2Settings> {
public:
    HRESULT put_IsStatusBarEnabled(BOOL) override { return put_setting(); }
    HRESULT put_AreDevToolsEnabled(BOOL) override { return put_setting(); }
    HRESULT put_AreHostObjectsAllowed(BOOL) override { return put_setting(); }
    HRESULT put_IsZoomControlEnabled(BOOL) override { return put_setting(); }
    HRESULT put_IsBuiltInErrorPageEnabled(BOOL) override { return put_setting(); }
    HRESULT put_AreBrowserAcceleratorKeysEnabled(BOOL) override { return put_setting(); }
    HRESULT put_IsPinchZoomEnabled(BOOL) override { return put_setting(); }
    HRESULT put_IsSwipeNavigationEnabled(BOOL) override { return put_setting(); }

private:
    // The value is dropped, so a setting cannot be read back from here.
    static HRESULT put_setting() {
        REQUIRE_OWNER_THREAD();
        return S_OK;
    }
};

std::wstring wide_field(const Frame& frame, const char* name) {
    return widen(frame.head.at(name).get<std::string>());
}

}  // namespace

// Runs the handlers of one event in the order they subscribed, then gives the arguments back so
// that the caller can read what the handlers set on them. The cast relies on subscribe having
// stored each handler beside the IID of the interface it came in as.
template <class Handler, class Args>
ComPtr<Args> WebView::invoke(ComPtr<Args> args) {
    // A copy, since a handler may close the web view.
    for (const auto& [kind, handler] : std::vector(subscriptions_)) {
        // closed_ is read anew for each handler: when the first of two closes the web view, the
        // second is still in the copy but must not run.
        if (kind == __uuidof(Handler) && !closed_) static_cast<Handler*>(handler.Get())->Invoke(this, args.Get());
    }
    return args;
}

void WebView::raise(const Frame& frame) {
    const Head& head = frame.head;
    const auto kind = head.at("kind").get<std::string>();
    if (kind == "resource") return raise_resource(frame);

    // Stays an empty object for the kinds that need no verdict, and for a kind that has no branch
    // here.
    Head answer = Head::object();
    if (kind == "message") {
        raise_message(frame);
    } else if (kind == "navigation-starting") {
        const auto args = make<NavigationStartingArgs>(wide_field(frame, "uri"));
        answer["allowed"] = !invoke<ICoreWebView2NavigationStartingEventHandler>(args)->cancelled();
    } else if (kind == "content-loading") {
        invoke<ICoreWebView2ContentLoadingEventHandler>(make<ContentLoadingArgs>());
    } else if (kind == "navigation-completed") {
        invoke<ICoreWebView2NavigationCompletedEventHandler>(
            make<NavigationCompletedArgs>(head.at("success").get<bool>(), head.at("errorStatus").get<int>()));
    } else if (kind == "new-window") {
        answer["allowed"] = !invoke<ICoreWebView2NewWindowRequestedEventHandler>(make<NewWindowArgs>())->handled();
    } else if (kind == "process-failed") {
        invoke<ICoreWebView2ProcessFailedEventHandler>(make<ProcessFailedArgs>(head.at("failure").get<int>()));
    }
    session().answer(head.at("id").get<int>(), answer);
}

void WebView::raise_message(const Frame& frame) {
    std::vector<std::wstring> paths;
    for (const Head& path : frame.head.at("paths")) {
        paths.push_back(windows_path(path.get<std::string>()));
    }
    invoke<ICoreWebView2WebMessageReceivedEventHandler>(
        make<MessageArgs>(wide_field(frame, "source"), widen(frame.body), std::move(paths)));
}

void WebView::raise_resource(const Frame& frame) {
    const std::wstring uri = wide_field(frame, "uri");
    const auto args = make<ResourceArgs>(frame);
    // PathMatchSpecW knows the wildcards * and ?. With the filters *.css and *.png, a uri that
    // ends in .png matches the second, and the handlers run once, however many filters match.
    if (std::ranges::any_of(filters_,
                            [&](const auto& filter) { return PathMatchSpecW(uri.c_str(), filter.c_str()); })) {
        invoke<ICoreWebView2WebResourceRequestedEventHandler>(args);
    }
    // Runs whether or not a filter matched, and only after the handlers have returned. This is why
    // the arguments are made before the filters are looked at.
    args->release_hold();
}

void WebView::close() {
    closed_ = true;
    subscriptions_.clear();
}

HRESULT WebView::get_Settings(ICoreWebView2Settings** settings) {
    REQUIRE_OWNER_THREAD();
    return closed_ ? kClosed : hand_out(make<Settings>(), settings);
}

HRESULT WebView::Navigate(LPCWSTR uri) {
    REQUIRE_OWNER_THREAD();
    if (closed_) return kClosed;
    session().send({{"kind", "navigate"}, {"uri", narrow(uri)}});
    return S_OK;
}

HRESULT WebView::PostWebMessageAsJson(LPCWSTR json) {
    REQUIRE_OWNER_THREAD();
    if (closed_) return kClosed;
    const std::string text = narrow_lossy(json);
    // Checked before the send, so that malformed text is refused here and does not go out as a
    // post.
    if (!Head::accept(text)) return refuse("PostWebMessageAsJson was given malformed JSON: " + text);
    session().send({{"kind", "post"}}, text);
    return S_OK;
}

HRESULT WebView::AddWebResourceRequestedFilter(LPCWSTR uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) {
    REQUIRE_OWNER_THREAD();
    if (context != COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL) return refuse("Filters by context are not implemented");
    filters_.emplace_back(uri);
    return S_OK;
}

HRESULT WebView::put_MemoryUsageTargetLevel(COREWEBVIEW2_MEMORY_USAGE_TARGET_LEVEL) {
    REQUIRE_OWNER_THREAD();
    return closed_ ? kClosed : S_OK;
}

HRESULT WebView::subscribe(REFIID kind, IUnknown* handler, EventRegistrationToken* token) {
    if (closed_) return kClosed;
    subscriptions_.push_back({kind, handler});
    // The token is the length of the list: 1 for the first handler, 2 for the second, whatever
    // their events. Tokens do not repeat, since the list shrinks only in close, after which
    // subscribing fails.
    if (token) token->value = static_cast<INT64>(subscriptions_.size());
    return S_OK;
}

}  // namespace quillet::standin
