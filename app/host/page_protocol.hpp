// What travels between the page and the program. Any thread.
//
//     call   {id, command, args}
//     reply  {id, result} or {id, error}
//     event  {event, payload}
//
// A command that takes or gives bytes is called by `POST /call/<command>` instead, and answered with status 200 and
// its result, or 400 and its error text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/commands.hpp"

namespace quillet::host {

/// The page's local storage, and with it the user's calendar, belongs to this origin: it must never change.
inline constexpr std::string_view kPageOrigin = "http://quillet.localhost";

/// The path of an address in the page's origin, without query and fragment. Absent for any other origin.
[[nodiscard]] std::optional<std::string_view> page_path(std::string_view url);

struct CallMessage {
    /// A number or a string of the page's choosing.
    Json id;
    /// An error when only the id could be read.
    Result<PageCall> call;
};

/// Absent for a message that is no call.
[[nodiscard]] std::optional<CallMessage> read_call_message(std::string_view json);
[[nodiscard]] std::string reply_message(const Json& id, const Reply& reply);
/// Absent when the name holds anything but letters, digits and the characters `-/:_`.
[[nodiscard]] std::optional<std::string> event_message(std::string_view event, const Json& payload);

struct PageRequest {
    std::string method;
    std::string url;
    /// By lower-case name.
    std::map<std::string, std::string, std::less<>> headers;
    std::string body;
};

enum class Status { ok = 200, bad_request = 400, forbidden = 403, not_found = 404, method_not_allowed = 405 };

struct PageResponse {
    Status status = Status::ok;
    /// Points to a constant.
    std::string_view content_type = "text/plain; charset=utf-8";
    std::string body;

    [[nodiscard]] std::string_view reason_phrase() const;
    /// One header a line, the content security policy among them.
    [[nodiscard]] std::string header_lines() const;
};

/// A body that is declared as JSON or text holds the arguments. Any other is bytes, and is moved into the call.
[[nodiscard]] Result<PageCall> read_posted_call(std::string command, PageRequest request);
[[nodiscard]] PageResponse reply_response(Reply reply);

}  // namespace quillet::host
