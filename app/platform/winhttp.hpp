// What HTTPS requests and WebSockets share. Any thread.
#pragma once

#include <windows.h>

#include <winhttp.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/handle.hpp"
#include "base/result.hpp"

namespace quillet {

using WinHttpHandle = Unique<HINTERNET, WinHttpCloseHandle>;

/// Takes a handle that WinHTTP has just returned; null becomes the thread's last error.
[[nodiscard]] Result<WinHttpHandle> winhttp_handle(HINTERNET handle);

/// "<host>: <the system's message>", or "<host>: error <code>" when there is none.
[[nodiscard]] Error winhttp_error(std::string_view host, DWORD code);

struct HttpTarget {
    std::string host;
    std::uint16_t port = INTERNET_DEFAULT_HTTPS_PORT;
    bool secure = true;
};

/// One request, with the session and the connection that must outlive it. Its calls block.
class WinHttpCall {
public:
    [[nodiscard]] static Result<WinHttpCall> open(const HttpTarget& target, std::string_view method,
                                                  std::string_view path);

    /// Sends the request and gives the response's status.
    [[nodiscard]] Result<std::uint32_t> exchange(std::string_view headers = {}, std::string_view body = {});

    [[nodiscard]] Result<std::string> read_body(std::size_t max_bytes);

    /// For a WinHTTP call that returns FALSE and sets the last error.
    [[nodiscard]] Result<void> check(BOOL succeeded) const;

    [[nodiscard]] HINTERNET request() const { return request_.get(); }

private:
    WinHttpCall() = default;

    std::string host_;
    WinHttpHandle session_;
    WinHttpHandle connection_;
    WinHttpHandle request_;
};

}  // namespace quillet
