/*
 * Carries the page's calls to the commands and their results back. Web messages and posted
 * requests both end in `dispatch`, which posts a job that invokes the command; the reply then
 * travels in a further job. Files and refusals are answered directly inside `serve`. `send_` and
 * `page_number_` describe the current document and are used only on the main thread.
 */
#include "app/host/page_bridge.hpp"

#include "base/text.hpp"

namespace quillet::host {
namespace {

constexpr std::string_view kCallPath = "/call/";

// A request without the header passes, because browsers leave it out of ordinary same-origin GETs.
// The comparison is exact, so an origin of `null` counts as elsewhere.
bool comes_from_elsewhere(const PageRequest& request) {
    const auto origin = request.headers.find("origin");
    return origin != request.headers.end() && origin->second != kPageOrigin;
}

}  // namespace

PageBridge::PageBridge(MainThread& main_thread, const CommandTable& commands, Assets assets)
    : main_thread_(main_thread), commands_(commands), assets_(std::move(assets)) {}

void PageBridge::emit_to_island(std::string_view event, const Json& payload) {
    std::optional<std::string> message = event_message(event, payload);
    if (!message) return;
    // The text is made on the calling thread, so the job owns what it sends. `send_` is read only
    // inside the job, since the main thread may replace it meanwhile.
    main_thread_.post([this, message = *std::move(message)] {
        if (send_) send_(message);
    });
}

void PageBridge::page_opened(Sender send) {
    // Closing counts too: a call from page 3 finds 4 after the close and 5 after the next opening,
    // so its late reply is dropped either way.
    ++page_number_;
    send_ = std::move(send);
}

void PageBridge::page_closed() {
    page_opened(nullptr);
}

void PageBridge::receive(std::string_view json) {
    std::optional<CallMessage> message = read_call_message(json);
    if (!message) return;
    auto respond = [this, id = std::move(message->id), caller = page_number_](const Reply& reply) {
        main_thread_.post([this, caller, text = reply_message(id, reply)] {
            if (caller == page_number_ && send_) send_(text);
        });
    };
    if (!message->call) return respond(fail(message->call.error()));
    dispatch(*std::move(message->call), std::move(respond));
}

void PageBridge::serve(PageRequest request, ResponseHandler respond) {
    const std::optional<std::string_view> path = page_path(request.url);
    if (!path || comes_from_elsewhere(request)) return respond({.status = Status::forbidden});
    const std::optional<std::string_view> command = strip_prefix(*path, kCallPath);
    if (!command) return respond(file_response(request.method, *path));
    if (request.method != "POST") return respond({.status = Status::method_not_allowed});

    // Copied before the request that it points into is moved.
    std::string name(*command);
    serve_call(std::move(name), std::move(request), std::move(respond));
}

void PageBridge::dispatch(PageCall call, Responder respond) {
    main_thread_.post([this, call = std::move(call), respond = std::move(respond)]() mutable {
        commands_.invoke_handler(std::move(call), std::move(respond));
    });
}

void PageBridge::serve_call(std::string command, PageRequest request, ResponseHandler respond) {
    Result<PageCall> call = read_posted_call(std::move(command), std::move(request));
    if (!call) return respond(reply_response(fail(call.error())));
    // The reply is posted even if it comes on the main thread, so `respond` runs there whichever
    // thread the command answers from.
    dispatch(*std::move(call), [this, respond = std::move(respond)](Reply reply) mutable {
        main_thread_.post([respond = std::move(respond), response = reply_response(std::move(reply))]() mutable {
            respond(std::move(response));
        });
    });
}

PageResponse PageBridge::file_response(std::string_view method, std::string_view path) const {
    if (method != "GET") return {.status = Status::method_not_allowed};
    std::optional<Asset> asset = assets_.find(path);
    if (!asset) return {.status = Status::not_found};
    return {.content_type = asset->content_type, .body = std::move(asset->bytes)};
}

}  // namespace quillet::host
