// The keys that a phone and this computer share, and the sealed items that they leave for each other. The formats are
// in docs/phone-protocol.md. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"

namespace quillet::phone {

/// The keys of one mailbox channel. Each direction has its own, so that an item sent back to its writer does not open.
struct PhoneKeys {
    /// 32 hexadecimal digits: all that the service learns.
    std::string channel;
    std::string to_phone;
    std::string to_pc;

    [[nodiscard]] std::string phone_id() const;
};

/// HKDF-SHA256, to 16 and to 32 bytes.
[[nodiscard]] std::string derive_16(std::string_view salt, std::string_view key_material, std::string_view info);
[[nodiscard]] std::string derive_32(std::string_view salt, std::string_view key_material, std::string_view info);

/// From the bytes of a phone's secret, or the characters of a pairing code.
[[nodiscard]] PhoneKeys phone_keys(std::string_view key_material);
/// From a secret as it is stored.
[[nodiscard]] PhoneKeys keys_of_secret(std::string_view secret);

/// The item opens only in the slot that it was sealed for.
[[nodiscard]] std::string seal_item(std::string_view key, std::string_view slot, const Json& value);
[[nodiscard]] std::optional<Json> mailbox_open(std::string_view key, std::string_view slot, const Json& data);

}  // namespace quillet::phone
