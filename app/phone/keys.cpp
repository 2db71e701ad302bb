/*
 * Derives a channel name and two keys from one secret, and seals JSON values with AES-GCM. The
 * info texts differ, so one secret yields unrelated values. A sealed item is the base64url text of
 * the nonce followed by the sealed bytes; the slot is authenticated but not stored, so the reader
 * must supply the same one.
 */
#include "app/phone/keys.hpp"

#include "app/platform/crypto.hpp"
#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

constexpr std::string_view kPhoneSalt = "quillet-phone-1";
constexpr std::size_t kPhoneIdDigits = 12;

}  // namespace

// The first 12 of the channel's 32 digits, so the id stays the same for as long as the secret
// does.
std::string PhoneKeys::phone_id() const {
    return channel.substr(0, kPhoneIdDigits);
}

std::string derive_16(std::string_view salt, std::string_view key_material, std::string_view info) {
    return hkdf_sha256(salt, key_material, info, 16);
}

std::string derive_32(std::string_view salt, std::string_view key_material, std::string_view info) {
    return hkdf_sha256(salt, key_material, info, 32);
}

PhoneKeys phone_keys(std::string_view key_material) {
    return {
        .channel = hex_text(derive_16(kPhoneSalt, key_material, "channel")),
        .to_phone = derive_32(kPhoneSalt, key_material, "to-phone"),
        .to_pc = derive_32(kPhoneSalt, key_material, "to-pc"),
    };
}

PhoneKeys keys_of_secret(std::string_view secret) {
    return phone_keys(b64url_decode(secret).value_or(""));
}

std::string seal_item(std::string_view key, std::string_view slot, const Json& value) {
    // Drawn anew for each item, since using a nonce twice under one key breaks AES-GCM.
    const std::string nonce = random_bytes(kGcmNonceBytes);
    return b64url_encode(nonce + aes_gcm_seal(key, nonce, write_json(value), slot));
}

std::optional<Json> mailbox_open(std::string_view key, std::string_view slot, const Json& data) {
    const std::string bytes = as_text(data).and_then(b64url_decode).value_or("");
    // Checked before the item is split, because substr throws when its start lies past the end.
    if (bytes.size() < kGcmNonceBytes + kGcmTagBytes) return std::nullopt;
    const std::string_view item = bytes;
    const auto plaintext = aes_gcm_open(key, item.substr(0, kGcmNonceBytes), item.substr(kGcmNonceBytes), slot);
    if (!plaintext) return std::nullopt;
    Result<Json> value = read_json(*plaintext);
    if (!value) return std::nullopt;
    // A sealed JSON null comes back as a present value, distinct from the nullopt of a failure.
    return std::optional<Json>(std::in_place, *std::move(value));
}

}  // namespace quillet::phone
