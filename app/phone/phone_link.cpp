#include "app/phone/phone_link.hpp"

namespace quillet::phone {

PhoneLink::PhoneLink(Needs needs)
    : needs_(std::move(needs)),
      phones_(needs_.config_dir, needs_.events, needs_.log),
      mailbox_(needs_.service_host, needs_.https) {}

void PhoneLink::register_commands(CommandTable& table) {
    table.on_main("phones_list", [this] { return phones_.phones_view(); });
    table.on_pool("phone_remove", [this](const Args& args) { return remove(args.text("id")); });
    // On the main thread, so that the switches are stored in the order in which they were pressed.
    table.on_main("phone_may", [this](const Args& args) {
        const std::string& id = args.text("id");
        return permit(id, args.record("may", may_from_value));
    });
}

Result<void> PhoneLink::remove(const std::string& id) {
    const std::optional<Phone> phone = phones_.find(id);
    RETURN_IF_ERROR(phones_.forget_phone(id));
    if (!phone) return {};
    needs_.log.write_log("phone: {} disconnected", id);
    needs_.runtime.post_blocking([mailbox = mailbox_, keys = keys_of_secret(phone->secret)] {
        std::ignore = mailbox.put(keys, "r-bye", {{"bye", true}});
    });
    return {};
}

Result<void> PhoneLink::permit(const std::string& id, const May& may) {
    needs_.log.write_log("phone: {} may May {{ answer: {}, control: {}, run: {}, notices: {}, tell: {}, talk: {} }}",
                         id, may.answer, may.control, may.run, may.notices, may.tell, may.talk);
    return phones_.set_may(id, may);
}

}  // namespace quillet::phone
