/*
 * Takes a page's request through the program's handlers and sends back one answer. Request shows
 * the relay's frame through COM, and Response keeps what the program supplies. ResourceArgs joins
 * the two and counts holds: one for the running handlers and one for each open deferral. When the
 * last hold goes, the answer is sent.
 */
#include "tests/standins/webview/runtime/resources.hpp"

#include <shlwapi.h>

#include <vector>

#include "base/wide.hpp"

namespace quillet::standin {
namespace {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Walks its own copy of the headers, so iterators do not disturb one another. It starts on the
// first header, and reading past the last one is refused.
class HeaderIterator final : public Object<ICoreWebView2HttpHeadersCollectionIterator> {
public:
    explicit HeaderIterator(HeaderList headers) : headers_(std::move(headers)) {}

    HRESULT GetCurrentHeader(LPWSTR* name, LPWSTR* value) override {
        REQUIRE_OWNER_THREAD();
        if (index_ >= headers_.size()) return refuse("GetCurrentHeader was called past the end");
        hand_out(widen(headers_[index_].first), name);
        return hand_out(widen(headers_[index_].second), value);
    }

    HRESULT get_HasCurrentHeader(BOOL* has_current) override {
        REQUIRE_OWNER_THREAD();
        *has_current = index_ < headers_.size();
        return S_OK;
    }

    HRESULT MoveNext(BOOL* has_next) override {
        REQUIRE_OWNER_THREAD();
        *has_next = ++index_ < headers_.size();
        return S_OK;
    }

private:
    HeaderList headers_;
    size_t index_ = 0;
};

class Headers final : public Object<ICoreWebView2HttpRequestHeaders> {
public:
    explicit Headers(HeaderList headers) : headers_(std::move(headers)) {}

    HRESULT GetIterator(ICoreWebView2HttpHeadersCollectionIterator** iterator) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(make<HeaderIterator>(headers_), iterator);
    }

private:
    HeaderList headers_;
};

class Request final : public Object<ICoreWebView2WebResourceRequest> {
public:
    explicit Request(const Frame& frame) : head_(frame.head) {
        // Without a body the content stays null, and get_Content then succeeds with a null stream.
        if (frame.body.empty()) return;
        // The stream has its own copy of the bytes, so the frame need not outlive this. Attach
        // takes over the reference that the call returned, without adding one.
        content_.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(frame.body.data()), frame.body.size()));
    }

    HRESULT get_Uri(LPWSTR* uri) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(widen(head_.at("uri").get<std::string>()), uri);
    }

    HRESULT get_Method(LPWSTR* method) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(widen(head_.at("method").get<std::string>()), method);
    }

    HRESULT get_Content(IStream** content) override {
        REQUIRE_OWNER_THREAD();
        return hand_out(content_, content);
    }

    HRESULT get_Headers(ICoreWebView2HttpRequestHeaders** headers) override {
        REQUIRE_OWNER_THREAD();
        // The head carries the headers as an array of name and value pairs, which keeps their
        // order and repeated names.
        return hand_out(make<Headers>(head_.at("headers").get<HeaderList>()), headers);
    }

private:
    Head head_;
    ComPtr<IStream> content_;
};

// Owns one hold on its ResourceArgs and a reference that keeps them alive after the event. The
// hold ends only with Complete; releasing the deferral does not give it up.
class Deferral final : public Object<ICoreWebView2Deferral> {
public:
    explicit Deferral(ResourceArgs* args) : args_(args) {}

    HRESULT Complete() override {
        REQUIRE_OWNER_THREAD();
        if (!args_) return refuse("A deferral was completed twice", E_UNEXPECTED);
        // The hold must go before the reference, which may be the last one. The null pointer left
        // by Reset marks the deferral as completed.
        args_->release_hold();
        args_.Reset();
        return S_OK;
    }

private:
    ComPtr<ResourceArgs> args_;
};

/// Into one buffer of the right size: on a virtual machine, touching new memory costs more than all the rest.
std::string read_to_end(IStream& stream) {
    STATSTG status{};
    stream.Stat(&status, STATFLAG_NONAME);
    std::string bytes(status.cbSize.QuadPart, '\0');
    ULONG size = 0;
    stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &size);
    // The stream may stand past its start: at byte 10 of 100, the buffer has 100 bytes, 90 are
    // read, and the string shrinks to 90.
    bytes.resize(size);
    return bytes;
}

}  // namespace

Response::Response(IStream* content, int status, LPCWSTR headers)
    : content_(content), status_(status), headers_(narrow(headers ? headers : L"")) {}

void Response::send(int id) const {
    // A response without content is answered with an empty body.
    session().answer(id, {{"status", status_}, {"headers", headers_}}, content_ ? read_to_end(*content_.Get()) : "");
}

ResourceArgs::ResourceArgs(const Frame& request)
    : id_(request.head.at("id").get<int>()), request_(new Request(request)) {}

void ResourceArgs::release_hold() {
    // With one deferral the count goes from 1 to 2, back to 1 when the handlers have returned, and
    // to 0 at Complete, which answers. Without a deferral the first release answers at once.
    if (--holds_ > 0) return;
    if (response_) return response_->send(id_);
    // No response was set, so the relay gets an answer with neither status nor headers.
    session().answer(id_);
}

HRESULT ResourceArgs::get_Request(ICoreWebView2WebResourceRequest** request) {
    REQUIRE_OWNER_THREAD();
    return hand_out(request_, request);
}

HRESULT ResourceArgs::put_Response(ICoreWebView2WebResourceResponse* response) {
    REQUIRE_OWNER_THREAD();
    // Zero holds mean that the answer has gone out, so a response could no longer have an effect.
    if (holds_ == 0) return refuse("put_Response came after the request was over", E_UNEXPECTED);
    // The cast is unchecked: the object must be one that this runtime's CreateWebResourceResponse
    // made. Null removes a response set earlier.
    response_ = static_cast<Response*>(response);
    return S_OK;
}

HRESULT ResourceArgs::GetDeferral(ICoreWebView2Deferral** deferral) {
    REQUIRE_OWNER_THREAD();
    if (holds_ == 0) return refuse("GetDeferral came after the request was over", E_UNEXPECTED);
    ++holds_;
    return hand_out(make<Deferral>(this), deferral);
}

}  // namespace quillet::standin
