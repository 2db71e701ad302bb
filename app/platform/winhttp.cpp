#include "app/platform/winhttp.hpp"

#include <vector>

#include <fmt/format.h>

#include "app/platform/errors.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

constexpr int kResolveMs = 10'000;
constexpr int kConnectMs = 10'000;
constexpr int kSendMs = 15'000;
constexpr int kReceiveMs = 30'000;
constexpr DWORD kChunkBytes = 65'536;

}  // namespace

Result<WinHttpHandle> winhttp_handle(HINTERNET handle) {
    if (!handle) return fail(hresult_error(HRESULT_FROM_WIN32(GetLastError())));
    return WinHttpHandle(handle);
}

Error winhttp_error(std::string_view host, DWORD code) {
    return {fmt::format("{}: {}", host, system_message(code, fmt::format("error {}", code)))};
}

Result<void> WinHttpCall::check(BOOL succeeded) const {
    if (!succeeded) return fail(winhttp_error(host_, GetLastError()));
    return {};
}

Result<WinHttpCall> WinHttpCall::open(const HttpTarget& target, std::string_view method, std::string_view path) {
    WinHttpCall call;
    call.host_ = target.host;
    ASSIGN_OR_RETURN(call.session_, winhttp_handle(WinHttpOpen(L"Quillet", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)));
    RETURN_IF_ERROR(call.check(WinHttpSetTimeouts(call.session_.get(), kResolveMs, kConnectMs, kSendMs, kReceiveMs)));
    ASSIGN_OR_RETURN(call.connection_,
                     winhttp_handle(WinHttpConnect(call.session_.get(), widen(target.host).c_str(), target.port, 0)));
    ASSIGN_OR_RETURN(call.request_,
                     winhttp_handle(WinHttpOpenRequest(
                         call.connection_.get(), widen(method).c_str(), widen(path).c_str(), nullptr,
                         WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, target.secure ? WINHTTP_FLAG_SECURE : 0)));
    return call;
}

Result<std::uint32_t> WinHttpCall::exchange(std::string_view headers, std::string_view body) {
    const std::wstring lines = widen(headers);
    const auto length = static_cast<DWORD>(body.size());
    void* const bytes = body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data());
    RETURN_IF_ERROR(check(WinHttpSendRequest(request(), lines.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : lines.c_str(),
                                             static_cast<DWORD>(lines.size()), bytes, length, length, 0)));
    RETURN_IF_ERROR(check(WinHttpReceiveResponse(request(), nullptr)));

    DWORD status = 0;
    DWORD size = sizeof status;
    RETURN_IF_ERROR(check(WinHttpQueryHeaders(request(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                              WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)));
    return status;
}

Result<std::string> WinHttpCall::read_body(std::size_t max_bytes) {
    std::string body;
    std::vector<char> chunk(kChunkBytes);
    while (true) {
        DWORD read = 0;
        RETURN_IF_ERROR(check(WinHttpReadData(request(), chunk.data(), kChunkBytes, &read)));
        if (read == 0) return body;
        if (read > max_bytes - body.size()) return fail(fmt::format("{}: larger than it should be", host_));
        body.append(chunk.data(), read);
    }
}

}  // namespace quillet
