// Between WebView2's objects and plain values. On the thread of the web view that they belong to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/host/page_protocol.hpp"
#include "app/platform/abi/webview2.hpp"
#include "app/platform/com.hpp"
#include "app/platform/errors.hpp"
#include "base/path.hpp"
#include "base/wide.hpp"

namespace quillet::host {

template <class Object>
[[nodiscard]] Result<std::string> read_text(Object& object, HRESULT (STDMETHODCALLTYPE Object::*getter)(LPWSTR*)) {
    CoString text;
    RETURN_IF_ERROR(check_hresult((object.*getter)(text.put())));
    return text ? narrow_lossy(text.get()) : std::string();
}

/// Copies the body once.
[[nodiscard]] Result<PageRequest> read_request(ICoreWebView2WebResourceRequestedEventArgs& event);

/// Copies the body once.
[[nodiscard]] Result<void> put_response(ICoreWebView2Environment& environment,
                                        ICoreWebView2WebResourceRequestedEventArgs& event,
                                        const PageResponse& response);

/// The files among the objects attached to a message. Absent when it has no objects or they cannot be read.
[[nodiscard]] std::optional<std::vector<Path>> attached_files(ICoreWebView2WebMessageReceivedEventArgs& event);

}  // namespace quillet::host
