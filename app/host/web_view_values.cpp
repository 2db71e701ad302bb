#include "app/host/web_view_values.hpp"

#include <shlwapi.h>

#include <array>
#include <limits>

#include "base/text.hpp"

namespace quillet::host {
namespace {

constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 30;
constexpr ULONG kProbeBytes = 64 * 1024;

/// Zero when the stream does not tell.
std::size_t announced_size(IStream& stream) {
    STATSTG status{};
    return SUCCEEDED(stream.Stat(&status, STATFLAG_NONAME)) ? status.cbSize.QuadPart : 0;
}

/// How many bytes came; zero at the end.
Result<std::size_t> read_some(IStream& stream, char* buffer, std::size_t size) {
    ULONG count = 0;
    RETURN_IF_ERROR(check_hresult(stream.Read(buffer, static_cast<ULONG>(size), &count), "reading the body"));
    return count;
}

/// Reads the announced size straight into place, and then whatever else the stream still has.
Result<std::string> read_body(IStream& stream) {
    std::string body(std::min(announced_size(stream), kMaxBodyBytes), '\0');
    for (std::size_t filled = 0; filled < body.size();) {
        ASSIGN_OR_RETURN(const std::size_t count, read_some(stream, body.data() + filled, body.size() - filled));
        filled += count;
        if (count == 0) body.resize(filled);
    }
    std::array<char, kProbeBytes> probe;
    while (body.size() <= kMaxBodyBytes) {
        ASSIGN_OR_RETURN(const std::size_t count, read_some(stream, probe.data(), probe.size()));
        if (count == 0) return body;
        body.append(probe.data(), count);
    }
    return fail("the body is too large");
}

Result<void> read_headers(ICoreWebView2WebResourceRequest& source, PageRequest& request) {
    ComPtr<ICoreWebView2HttpRequestHeaders> headers;
    RETURN_IF_ERROR(check_hresult(source.get_Headers(headers.put()), "get_Headers"));
    ComPtr<ICoreWebView2HttpHeadersCollectionIterator> iterator;
    RETURN_IF_ERROR(check_hresult(headers->GetIterator(iterator.put()), "GetIterator"));

    BOOL more = FALSE;
    RETURN_IF_ERROR(check_hresult(iterator->get_HasCurrentHeader(&more), "get_HasCurrentHeader"));
    while (more) {
        CoString name;
        CoString value;
        RETURN_IF_ERROR(check_hresult(iterator->GetCurrentHeader(name.put(), value.put()), "GetCurrentHeader"));
        if (name && value) request.headers[ascii_lower(narrow_lossy(name.get()))] = narrow_lossy(value.get());
        if (FAILED(iterator->MoveNext(&more))) break;
    }
    return {};
}

}  // namespace

Result<PageRequest> read_request(ICoreWebView2WebResourceRequestedEventArgs& event) {
    ComPtr<ICoreWebView2WebResourceRequest> source;
    RETURN_IF_ERROR(check_hresult(event.get_Request(source.put()), "get_Request"));

    PageRequest request;
    ASSIGN_OR_RETURN(request.method, read_text(*source, &ICoreWebView2WebResourceRequest::get_Method));
    ASSIGN_OR_RETURN(request.url, read_text(*source, &ICoreWebView2WebResourceRequest::get_Uri));
    RETURN_IF_ERROR(read_headers(*source, request));

    ComPtr<IStream> content;
    RETURN_IF_ERROR(check_hresult(source->get_Content(content.put()), "get_Content"));
    if (content) {
        ASSIGN_OR_RETURN(request.body, read_body(*content));
    }
    return request;
}

Result<void> put_response(ICoreWebView2Environment& environment, ICoreWebView2WebResourceRequestedEventArgs& event,
                          const PageResponse& response) {
    if (response.body.size() > std::numeric_limits<UINT>::max()) return fail("the response is too large");
    // The browser reads the content later and on a thread of its own, which the system's memory stream allows.
    const auto content = ComPtr<IStream>::adopt(SHCreateMemStream(reinterpret_cast<const BYTE*>(response.body.data()),
                                                                  static_cast<UINT>(response.body.size())));
    if (!content) return fail(hresult_error(E_OUTOFMEMORY));

    ComPtr<ICoreWebView2WebResourceResponse> answer;
    const HRESULT created = environment.CreateWebResourceResponse(content.get(), static_cast<INT32>(response.status),
                                                                  widen(response.reason_phrase()).c_str(),
                                                                  widen(response.header_lines()).c_str(), answer.put());
    RETURN_IF_ERROR(check_hresult(created, "CreateWebResourceResponse"));
    return check_hresult(event.put_Response(answer.get()), "put_Response");
}

std::optional<std::vector<Path>> attached_files(ICoreWebView2WebMessageReceivedEventArgs& event) {
    const auto with_objects = ComPtr(&event).as<ICoreWebView2WebMessageReceivedEventArgs2>();
    ComPtr<ICoreWebView2ObjectCollectionView> objects;
    if (!with_objects || FAILED(with_objects->get_AdditionalObjects(objects.put())) || !objects) return std::nullopt;
    UINT32 count = 0;
    if (FAILED(objects->get_Count(&count)) || count == 0) return std::nullopt;

    std::vector<Path> paths;
    for (UINT32 index = 0; index < count; ++index) {
        ComPtr<IUnknown> object;
        if (FAILED(objects->GetValueAtIndex(index, object.put())) || !object) return std::nullopt;
        const auto file = object.as<ICoreWebView2File>();
        if (!file) continue;
        Result<std::string> path = read_text(*file, &ICoreWebView2File::get_Path);
        if (!path) return std::nullopt;
        paths.emplace_back(*std::move(path));
    }
    return paths;
}

}  // namespace quillet::host
