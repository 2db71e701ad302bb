// The keying and the framing of one connection of a live line. The formats are in docs/phone-protocol.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::phone {

inline constexpr std::size_t kMostReceivedBytes = 257'024;
inline constexpr std::size_t kMostSaidBytes = 255'936;

/// The primitives of app/platform/crypto.hpp that a line needs.
struct LineCipher {
    std::string (*random)(std::size_t count);
    std::string (*derive)(std::string_view salt, std::string_view secret, std::string_view info, std::size_t length);
    std::string (*seal)(std::string_view key, std::string_view nonce, std::string_view plain, std::string_view label);
    std::optional<std::string> (*open)(std::string_view key, std::string_view nonce, std::string_view sealed,
                                       std::string_view label);
};

/// What the relay knows a line by. It says nothing about the secret.
[[nodiscard]] std::string line_id(const LineCipher& cipher, std::string_view secret);

/// Whatever it is fed, it gives out an ask only if the phone sealed it for the present keying, once and in the phone's
/// order, and it never seals twice under one key and nonce. One thread at a time.
class LineProtocol {
public:
    /// What follows from a message, to be acted on in the members' order.
    struct Step {
        /// The app has come, or can no longer be counted on to be there.
        std::optional<bool> here;
        /// A text message for the other end.
        std::optional<std::string> reply;
        std::optional<Json> ask;
    };

    LineProtocol(const LineCipher& cipher, std::string secret) : cipher_(cipher), secret_(std::move(secret)) {}

    [[nodiscard]] Step on_text(std::string_view text);
    /// A failure must end the connection.
    [[nodiscard]] Result<Step> on_binary(std::string_view frame);

    /// The frame that carries `value`; nothing while there are no keys. Fails for a value that is too long, which
    /// leaves the line usable.
    [[nodiscard]] Result<std::optional<std::string>> seal(const Json& value);

private:
    struct LineKey {
        std::string key;
        /// Of the last frame.
        std::uint64_t counter = 0;
    };

    struct Keys {
        LineKey to_phone;
        LineKey to_pc;
    };

    [[nodiscard]] Step on_peer(bool connected);
    void on_hi(std::string_view encoded);
    [[nodiscard]] std::optional<Json> open(LineKey& key, std::string_view frame) const;

    const LineCipher cipher_;
    const std::string secret_;
    /// This computer's share of the next keying, from when it is sent until it is used.
    std::optional<std::string> my_hi_;
    std::optional<Keys> keys_;
};

}  // namespace quillet::phone
