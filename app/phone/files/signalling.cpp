/*
 * Passes connection offers and answers between the page and a phone's mailbox without looking
 * inside them. Both commands look the phone up by id and derive its keys afresh from the stored
 * secret. A phone that is no longer known gives an empty list or false.
 */
#include "app/phone/files/signalling.hpp"

namespace quillet::phone {

void Signalling::register_commands(CommandTable& table) {
    table.on_pool(
        "phone_line_take", [this](const Args& args) { return take_offers(args.text("id")); }, Json::array());
    table.on_pool(
        "phone_line_put",
        [this](const Args& args) {
            const std::string& id = args.text("id");
            return put_answer(id, args.value("what"));
        },
        Json(false));
}

Json Signalling::take_offers(std::string_view phone_id) {
    Json offers = Json::array();
    const std::optional<Phone> phone = phones_.find(phone_id);
    if (!phone) return offers;
    auto items = mailbox_.take(keys_of_secret(phone->secret), "t-");
    // The page gets the same empty list as when nothing was waiting; only the log tells the
    // difference.
    if (!items) {
        log_.write_log("phone: {}", items.error().text);
        return offers;
    }
    for (MailItem& item : *items)
        offers.push_back(std::move(item.value));
    return offers;
}

bool Signalling::put_answer(std::string_view phone_id, const Json& answer) {
    const std::optional<Phone> phone = phones_.find(phone_id);
    return phone && mailbox_.put(keys_of_secret(phone->secret), "u-line", answer);
}

}  // namespace quillet::phone
