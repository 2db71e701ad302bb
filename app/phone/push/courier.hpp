#pragma once

#include "app/phone/mailbox.hpp"
#include "app/phone/push/web_push.hpp"
#include "app/phone/store/phones.hpp"

namespace quillet::phone {

/// Blocks the calling thread for that long.
using Pause = std::function<void(std::chrono::seconds)>;

/// `note` with one more key, or with that key's value replaced in its place. What is no object counts as an empty one.
[[nodiscard]] Json with_key(Json note, const std::string& key, Json value);

/// Reaches one phone by push, and keeps the store in step with what becomes of its subscription. Every call blocks on
/// the network; any thread.
class Courier {
public:
    struct Needs {
        Phones& phones;
        const Mailbox& mailbox;
        const WebPush& push;
        const Clock& clock;
        Pause pause;
        Log& log;
    };

    explicit Courier(Needs needs) : needs_(std::move(needs)) {}

    /// Takes up to 14 s longer for a phone that has just been paired, whose subscription may not be known everywhere
    /// yet.
    [[nodiscard]] Result<void> tell_phone(const Phone& phone, const Json& note, std::chrono::seconds ttl) const;

    /// A phone without the app leaves word in its mailbox when it unpairs itself or has a new subscription. Gives the
    /// phone as it is after that, or nothing when it has gone.
    [[nodiscard]] std::optional<Phone> check_phone_mailbox(Phone phone) const;

private:
    [[nodiscard]] bool is_newly_paired(const Phone& phone) const;

    const Needs needs_;
};

}  // namespace quillet::phone
