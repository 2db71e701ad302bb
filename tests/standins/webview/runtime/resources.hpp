// A request of the page on its way through the program, and the response on its way back.
#pragma once

#include "tests/standins/webview/runtime/object.hpp"

namespace quillet::standin {

class Response final : public Object<ICoreWebView2WebResourceResponse> {
public:
    Response(IStream* content, int status, LPCWSTR headers);

    /// Reads the content, from where its stream stands, and answers the relay's request `id`.
    void send(int id) const;

private:
    ComPtr<IStream> content_;
    int status_;
    std::string headers_;
};

/// Answers the relay once the handlers have returned and every deferral is complete.
class ResourceArgs final : public Object<ICoreWebView2WebResourceRequestedEventArgs> {
public:
    /// Starts with one hold, which the caller gives up after the handlers have run.
    explicit ResourceArgs(const Frame& request);
    void release_hold();

    HRESULT get_Request(ICoreWebView2WebResourceRequest** request) override;
    HRESULT put_Response(ICoreWebView2WebResourceResponse* response) override;
    HRESULT GetDeferral(ICoreWebView2Deferral** deferral) override;

private:
    int id_;
    ComPtr<ICoreWebView2WebResourceRequest> request_;
    ComPtr<Response> response_;
    int holds_ = 1;
};

}  // namespace quillet::standin
