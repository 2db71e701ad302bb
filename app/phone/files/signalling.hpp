#pragma once

#include "app/core/feature.hpp"
#include "app/phone/mailbox.hpp"
#include "app/phone/store/phones.hpp"

namespace quillet::phone {

/// Carries the offer and the answer of a file line between the page and a phone without the app, unread.
class Signalling final : public Feature {
public:
    Signalling(Phones& phones, const Mailbox& mailbox, Log& log) : phones_(phones), mailbox_(mailbox), log_(log) {}

    void register_commands(CommandTable& table) override;

private:
    [[nodiscard]] Json take_offers(std::string_view phone_id);
    [[nodiscard]] bool put_answer(std::string_view phone_id, const Json& answer);

    Phones& phones_;
    const Mailbox& mailbox_;
    Log& log_;
};

}  // namespace quillet::phone
