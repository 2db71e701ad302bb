#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/phone/keys.hpp"
#include "app/platform/https.hpp"

namespace quillet::phone {

struct MailItem {
    std::string slot;
    Json value;
};

/// The web service's store of sealed items. The service is not trusted: it cannot read or forge an item, but it can
/// withhold one or hand it out again. Every call blocks on the network; any thread.
class Mailbox {
public:
    Mailbox(std::string_view service_host, Https https) : host_(service_host), https_(std::move(https)) {}

    /// Leaves `value` for the phone, in place of what the slot held.
    [[nodiscard]] Result<void> put(const PhoneKeys& keys, std::string_view slot, const Json& value) const;

    /// Empties the slots whose names begin with `prefix`, and gives those items that the phone sealed for them.
    [[nodiscard]] Result<std::vector<MailItem>> take(const PhoneKeys& keys, std::string_view prefix) const;

private:
    [[nodiscard]] Result<Json> post(const Json& request) const;

    const std::string host_;
    const Https https_;
};

}  // namespace quillet::phone
