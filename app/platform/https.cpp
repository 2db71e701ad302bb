/*
 * Carries out one HTTPS exchange through a WinHttpCall: status first, then the body up to
 * max_bytes, with any failure ending the request there.
 */
#include "app/platform/https.hpp"

#include "app/platform/winhttp.hpp"

namespace quillet {

Result<HttpsResponse> https_request(const HttpsRequest& request) {
    ASSIGN_OR_RETURN(WinHttpCall call, WinHttpCall::open({request.host}, request.method, request.path));
    HttpsResponse response;
    ASSIGN_OR_RETURN(response.status, call.exchange(request.headers, request.body));
    ASSIGN_OR_RETURN(response.body, call.read_body(request.max_bytes));
    return response;
}

}  // namespace quillet
