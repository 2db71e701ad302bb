/*
 * Translates between the page's messages and requests and the program's calls, replies and events.
 * On the way in, `read_call_message` and `read_posted_call` both produce a `PageCall`; on the way
 * out, `reply_message` and `reply_response` render the same `Reply` as message text or as a web
 * response. The functions share no mutable state.
 */
#include "app/host/page_protocol.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::host {
namespace {

// Scripts load only from the page's own origin, and inline script is refused; inline styles are
// allowed. Images may also come from `data:` and `blob:` addresses.
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
    "media-src 'self' blob:; connect-src 'self'";

// `event_message` puts the name between quotes without escaping it, so a quote or a backslash must
// not get through.
bool is_event_name(std::string_view name) {
    return std::ranges::all_of(decode_utf8(name), [](char32_t code_point) {
        return is_alphanumeric(code_point) || std::u32string_view(U"-/:_").contains(code_point);
    });
}

// Only the beginning is compared, so `application/json; charset=utf-8` counts as well. Without the
// header the body is taken as bytes.
bool carries_arguments(const PageRequest& request) {
    const auto type = request.headers.find("content-type");
    if (type == request.headers.end()) return false;
    return starts_with_ignore_case(type->second, "application/json") ||
           starts_with_ignore_case(type->second, "text/plain");
}

std::string error_message(const Json& id, std::string_view text) {
    return write_json(Json{{"id", id}, {"error", text}});
}

bool is_call_id(const Json& id) {
    return id.is_number() || id.is_string();
}

/// Arguments can nest too deeply to be read, and their caller waits for a reply all the same. Its id comes first.
std::optional<CallMessage> unreadable_call(std::string_view json, const Error& error) {
    // `{"id":7,"args":[[...` is cut at its first comma and closed again, which gives `{"id":7}`.
    // An id that comes later, or a text id with a comma in it, is not recovered, and the message
    // then counts as no call.
    const Result<Json> beginning = read_json(std::string(json.substr(0, json.find(','))) + '}');
    if (!beginning || !is_call_id(member(*beginning, "id"))) return std::nullopt;
    return CallMessage{.id = member(*beginning, "id"), .call = fail(error)};
}

}  // namespace

std::optional<std::string_view> page_path(std::string_view url) {
    const std::optional<std::string_view> rest = strip_prefix(url, kPageOrigin);
    // Without the slash this could be a longer host name, another port, or a user name before another host.
    if (!rest || !rest->starts_with('/')) return std::nullopt;
    return rest->substr(0, rest->find_first_of("?#"));
}

std::optional<CallMessage> read_call_message(std::string_view json) {
    Result<Json> message = read_json(json);
    if (!message) return unreadable_call(json, message.error());
    const Json& id = member(*message, "id");
    const std::optional<std::string_view> command = as_text(member(*message, "command"));
    if (!command || !is_call_id(id)) return std::nullopt;

    // `command` is only a view into `message`, hence the copy. Without `args` the call keeps its
    // default arguments.
    PageCall call{.command = std::string(*command)};
    if (const auto args = message->find("args"); args != message->end()) call.args = std::move(*args);
    return CallMessage{.id = id, .call = std::move(call)};
}

std::string reply_message(const Json& id, const Reply& reply) {
    if (!reply) return error_message(id, reply.error().text);
    const Json* const result = std::get_if<Json>(&*reply);
    // Bytes have no form in a JSON message, so the caller gets an error instead of waiting for a
    // reply that never comes.
    if (!result) return error_message(id, "this command answers with bytes: call it by POST");
    // Joined as text, because putting a large result into an object would copy it.
    return fmt::format(R"({{"id":{},"result":{}}})", write_json(id), write_json(*result));
}

std::optional<std::string> event_message(std::string_view event, const Json& payload) {
    if (!is_event_name(event)) return std::nullopt;
    return fmt::format(R"({{"event":"{}","payload":{}}})", event, write_json(payload));
}

std::string_view PageResponse::reason_phrase() const {
    switch (status) {
        case Status::ok: return "OK";
        case Status::bad_request: return "Bad Request";
        case Status::forbidden: return "Forbidden";
        case Status::not_found: return "Not Found";
        case Status::method_not_allowed: return "Method Not Allowed";
    }
    // Each status returns above. A new one needs a case of its own, because getting here is
    // undefined behaviour.
    std::unreachable();
}

// The last line has no line break after it. `nosniff` holds the browser to the declared type, so a
// script or style sheet with a wrong `content_type` would not load.
std::string PageResponse::header_lines() const {
    return fmt::format(
        "Content-Type: {}\r\n"
        "Content-Security-Policy: {}\r\n"
        "X-Content-Type-Options: nosniff\r\n"
        "Cache-Control: no-store",
        content_type, kContentSecurityPolicy);
}

Result<PageCall> read_posted_call(std::string command, PageRequest request) {
    PageCall call{.command = std::move(command)};
    if (carries_arguments(request)) {
        // Arguments that cannot be read end the function here, and `serve_call` turns the error
        // into a 400 response.
        ASSIGN_OR_RETURN(call.args, read_json(request.body));
    } else {
        call.body = std::move(request.body);
    }
    call.headers = std::move(request.headers);
    return call;
}

// An error keeps the default content type, plain text, so the page reads the message as it is.
PageResponse reply_response(Reply reply) {
    if (!reply) return {.status = Status::bad_request, .body = std::move(reply.error().text)};
    if (RawBytes* const raw = std::get_if<RawBytes>(&*reply)) {
        return {.content_type = "application/octet-stream", .body = std::move(raw->bytes)};
    }
    return {.content_type = "application/json", .body = write_json(std::get<Json>(*reply))};
}

}  // namespace quillet::host
