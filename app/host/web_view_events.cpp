// What the web view does when WebView2 calls. None of it may wait or pump messages.
#include "app/host/web_view_control.hpp"
#include "app/host/web_view_values.hpp"

namespace quillet::host {

// An address that cannot be read is refused like a foreign one. Navigation within the page's
// origin, such as a reload, goes on.
Result<void> WebView::Control::on_navigation_starting(ICoreWebView2NavigationStartingEventArgs& event) {
    const Result<std::string> url = read_text(event, &ICoreWebView2NavigationStartingEventArgs::get_Uri);
    if (url && page_path(*url)) return {};
    return check_hresult(event.put_Cancel(TRUE), "refusing a navigation");
}

Result<void> WebView::Control::on_content_loading(ICoreWebView2ContentLoadingEventArgs&) {
    // `close` takes the sender back before the view goes. A message that the browser refuses is lost with its page.
    bridge_.page_opened([this](std::string_view json) { view_->PostWebMessageAsJson(widen(json).c_str()); });
    return {};
}

Result<void> WebView::Control::on_navigation_completed(ICoreWebView2NavigationCompletedEventArgs& event) {
    BOOL succeeded = FALSE;
    RETURN_IF_ERROR(check_hresult(event.get_IsSuccess(&succeeded), "get_IsSuccess"));
    if (succeeded) return {};
    COREWEBVIEW2_WEB_ERROR_STATUS status{};
    RETURN_IF_ERROR(check_hresult(event.get_WebErrorStatus(&status), "get_WebErrorStatus"));
    // A navigation that was refused in `on_navigation_starting` ends like this, which is no
    // failure of the page.
    if (status == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED) return {};
    return fail(fmt::format("the page did not load (status {})", std::to_underlying(status)));
}

Result<void> WebView::Control::on_new_window(ICoreWebView2NewWindowRequestedEventArgs& event) {
    // Marked as handled without a window to use, the request opens none.
    return check_hresult(event.put_Handled(TRUE), "refusing a new window");
}

Result<void> WebView::Control::on_message(ICoreWebView2WebMessageReceivedEventArgs& event) {
    using Event = ICoreWebView2WebMessageReceivedEventArgs;
    ASSIGN_OR_RETURN(const std::string source, read_text(event, &Event::get_Source));
    if (!page_path(source)) return {};

    // A message with files attached counts as a drop, even if the list is empty, and its JSON is
    // not read. The drop handler runs later because it may open a dialog, which would pump
    // messages inside WebView2's handler.
    if (std::optional<std::vector<Path>> files = attached_files(event)) {
        later([this, files = *std::move(files)]() mutable {
            if (on_drop_) on_drop_(std::move(files));
        });
        return {};
    }
    ASSIGN_OR_RETURN(const std::string json, read_text(event, &Event::get_WebMessageAsJson));
    // May be called right here, as the bridge only posts jobs and runs no command before
    // returning.
    bridge_.receive(json);
    return {};
}

Result<void> WebView::Control::on_request(ICoreWebView2WebResourceRequestedEventArgs& event) {
    Result<PageRequest> request = read_request(event);
    // Even this one gets a response: it would otherwise go to the network, where another program may answer it.
    if (!request) return put_response(*environment_, event, reply_response(fail(request.error())));

    const std::uint64_t number = ++last_request_number_;
    // Entered before `serve`, because a file is answered inside that call and `answer` must find
    // its request.
    open_requests_[number].event = ComPtr(&event);
    bridge_.serve(*std::move(request), [weak = weak_from_this(), number](const PageResponse& response) {
        if (const auto self = weak.lock()) self->answer(number, response);
    });

    // If the entry is gone, the response is already set and no deferral is needed. Otherwise a
    // command is still at work, and the deferral keeps the browser waiting until `answer`
    // completes it.
    const auto open = open_requests_.find(number);
    if (open == open_requests_.end()) return {};
    return check_hresult(event.GetDeferral(open->second.deferral.put()), "GetDeferral");
}

void WebView::Control::answer(std::uint64_t request_number, const PageResponse& response) {
    // Taking the entry out makes a second answer to the same number do nothing.
    const auto open = open_requests_.extract(request_number);
    if (!open) return;
    report(put_response(*environment_, *open.mapped().event, response));
    // Completed even if setting the response failed, or the page would wait for ever.
    if (open.mapped().deferral) open.mapped().deferral->Complete();
}

Result<void> WebView::Control::on_process_failed(ICoreWebView2ProcessFailedEventArgs& event) {
    COREWEBVIEW2_PROCESS_FAILED_KIND kind{};
    RETURN_IF_ERROR(check_hresult(event.get_ProcessFailedKind(&kind), "get_ProcessFailedKind"));
    // The process is still alive and may recover, so this is logged and nothing is restarted.
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE) return fail("the page is not responding");

    const bool browser_is_gone = kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    // The browser replaces its other processes by itself.
    if (!browser_is_gone && kind != COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) return {};

    // Done at once and not left to `recover`, so that replies and events posted before it are not
    // sent to a dead page.
    bridge_.page_closed();
    later([this, browser_is_gone] { recover(browser_is_gone); });
    // Returned as a failure only to have it logged by `listen`; the recovery is already posted.
    return fail(fmt::format("the {}'s process ended — starting it again", browser_is_gone ? "browser" : "page"));
}

}  // namespace quillet::host
