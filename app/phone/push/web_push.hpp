// Web Push: one message (RFC 8030), encrypted for the phone (RFC 8291) and signed with the key that it gave (RFC 8292).
#pragma once

#include <chrono>

#include "app/phone/store/phone.hpp"
#include "app/platform/crypto.hpp"
#include "app/platform/https.hpp"
#include "base/clock.hpp"

namespace quillet::phone {

/// The body of a message, as one aes128gcm record. Nothing when the phone's keys are not usable. Neither `ephemeral`
/// nor the 16 bytes of `salt` may serve twice.
[[nodiscard]] std::optional<std::string> encrypt_push(const Push& push, std::string_view payload,
                                                      const P256Key& ephemeral, std::string_view salt);

enum class Delivery {
    delivered,
    /// The push service no longer knows the subscription.
    gone,
};

class WebPush {
public:
    WebPush(std::string_view service_host, Https https, const Clock& clock)
        : subject_("https://" + std::string(service_host)), https_(std::move(https)), clock_(clock) {}

    /// One request, without a retry. The push service keeps the message for `ttl`. Blocks on the network; any thread.
    [[nodiscard]] Result<Delivery> send(const Push& push, const Json& payload, std::chrono::seconds ttl) const;

private:
    [[nodiscard]] std::string vapid_token(const P256Key& key, std::string_view host) const;

    const std::string subject_;
    const Https https_;
    const Clock& clock_;
};

}  // namespace quillet::phone
