#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/result.hpp"

namespace quillet {

struct HttpsRequest {
    std::string method;
    /// A bare name; the port is 443.
    std::string host;
    /// With the query.
    std::string path;
    /// Extra headers, each line ended by CR LF.
    std::string headers;
    std::string body;
    /// A longer reply is an error.
    std::size_t max_bytes = 0;
};

struct HttpsResponse {
    std::uint32_t status = 0;
    std::string body;
};

/// One request through the system's proxy, with the system's trust in certificates. Nothing is retried or kept between
/// calls, and the status is not judged. Blocks for up to about a minute of silence; any thread.
[[nodiscard]] Result<HttpsResponse> https_request(const HttpsRequest& request);

/// `https_request`, or a test's service in its place.
using Https = std::function<Result<HttpsResponse>(const HttpsRequest&)>;

}  // namespace quillet
