/*
 * Calls the app's commands as a page would and turns the reply callback into a future; `call`
 * throws when the reply is an error, while `error_of` returns its text, or an empty string on
 * success.
 */
#include "tests/support/fake_page.hpp"

namespace quillet::test {

std::future<Reply> FakePage::begin(PageCall call) {
    std::promise<Reply> promise;
    std::future<Reply> reply = promise.get_future();
    // The promise moves into the callback, which must be mutable to set it and may answer only
    // once.
    commands.invoke_handler(std::move(call), [promise = std::move(promise)](Reply answer) mutable {
        promise.set_value(std::move(answer));
    });
    return reply;
}

Json FakePage::call(std::string command, Json args) {
    // Blocks until the command replies.
    Reply reply = begin({std::move(command), std::move(args)}).get();
    if (!reply) throw std::runtime_error(reply.error().text);
    return std::get<Json>(*std::move(reply));
}

std::string FakePage::error_of(std::string command, Json args) {
    const Reply reply = begin({std::move(command), std::move(args)}).get();
    return reply ? "" : reply.error().text;
}

}  // namespace quillet::test
