/*
 * Leaves sealed items in the web service's mailbox and collects those from the phone. Each
 * direction has its own key: put seals with `to_phone`, and take opens with `to_pc`. Both go
 * through post, which turns a failed request, a status other than 200 and a body that is not JSON
 * into errors.
 */
#include "app/phone/mailbox.hpp"

#include <fmt/format.h>

namespace quillet::phone {
namespace {

constexpr std::size_t kMaxReplyBytes = 512 * 1024;

}  // namespace

Result<void> Mailbox::put(const PhoneKeys& keys, std::string_view slot, const Json& value) const {
    const std::string item = seal_item(keys.to_phone, slot, value);
    RETURN_IF_ERROR(post({{"do", "put"}, {"c", keys.channel}, {"slot", slot}, {"data", item}}));
    return {};
}

Result<std::vector<MailItem>> Mailbox::take(const PhoneKeys& keys, std::string_view prefix) const {
    ASSIGN_OR_RETURN(const Json reply, post({{"do", "take"}, {"c", keys.channel}, {"slot", prefix}}));
    std::vector<MailItem> opened;
    const Json& items = member(reply, "items");
    // A reply without an object of items counts as an empty mailbox, not as a failure.
    if (!items.is_object()) return opened;
    for (const auto& [slot, data] : items.items()) {
        // Otherwise the service could pass off what the phone wrote for another purpose.
        if (!slot.starts_with(prefix)) continue;
        // An item that does not open is skipped without an error, and the others are still
        // returned.
        if (std::optional<Json> value = mailbox_open(keys.to_pc, slot, data))
            opened.push_back({slot, *std::move(value)});
    }
    return opened;
}

Result<Json> Mailbox::post(const Json& request) const {
    const Result<HttpsResponse> response = https_({
        .method = "POST",
        .host = host_,
        .path = "/api/box.php",
        .headers = "Content-Type: application/json\r\n",
        .body = write_json(request),
        .max_bytes = kMaxReplyBytes,
    });
    if (!response) return fail(response.error());
    if (response->status != 200) return fail(fmt::format("the mailbox said {}", response->status));
    Result<Json> reply = read_json(response->body);
    if (!reply) return fail(fmt::format("the mailbox said something else: {}", reply.error().text));
    return reply;
}

}  // namespace quillet::phone
