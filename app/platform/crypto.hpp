// All the cryptography that the program uses. The primitives are libgcrypt's; random numbers and sealing for the
// current user are Windows'. Bytes travel in strings. Every function is safe on any thread.
//
// What comes from outside (a sealed message, a peer's key, a signature) is checked and refused. What the caller makes
// itself (the length of an AES key or of a nonce) is an invariant: a wrong one ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct gcry_md_handle;

namespace quillet {

inline constexpr std::size_t kSha256Bytes = 32;
inline constexpr std::size_t kGcmNonceBytes = 12;
inline constexpr std::size_t kGcmTagBytes = 16;
inline constexpr std::size_t kP256ScalarBytes = 32;
inline constexpr std::size_t kP256PointBytes = 65;

/// From the system's generator, fit for keys. The process ends if it fails.
[[nodiscard]] std::string random_bytes(std::size_t count);
[[nodiscard]] std::uint64_t random_u64();

/// The 32 bytes of the digest.
[[nodiscard]] std::string sha256(std::string_view bytes);

/// SHA-256 of bytes that come in pieces. One thread at a time.
class Sha256 {
public:
    Sha256();
    void update(std::string_view bytes);
    /// The digest of everything given so far; the object then starts afresh.
    [[nodiscard]] std::string finish();

private:
    std::unique_ptr<gcry_md_handle, void (*)(gcry_md_handle*)> state_;
};

/// RFC 5869: extract, then expand to `length` bytes (at most 8,160). Any of the inputs may be empty.
[[nodiscard]] std::string hkdf_sha256(std::string_view salt, std::string_view key_material, std::string_view info,
                                      std::size_t length);

/// The ciphertext followed by its tag. A key of 16 bytes means AES-128, one of 32 AES-256. The nonce has 12 bytes and
/// must never be used twice with one key.
[[nodiscard]] std::string aes_gcm_seal(std::string_view key, std::string_view nonce, std::string_view plaintext,
                                       std::string_view associated_data = {});

/// The plaintext, or nothing when `sealed` (ciphertext, then tag) is too short or not authentic.
[[nodiscard]] std::optional<std::string> aes_gcm_open(std::string_view key, std::string_view nonce,
                                                      std::string_view sealed, std::string_view associated_data = {});

/// A private key on the curve P-256. Public keys are uncompressed points: 0x04, x, y.
class P256Key {
public:
    [[nodiscard]] static P256Key generate();
    /// Nothing unless `scalar` is 32 big-endian bytes, not zero and below the order of the group.
    [[nodiscard]] static std::optional<P256Key> from_scalar(std::string_view scalar);

    [[nodiscard]] const std::string& public_key() const { return public_key_; }

    /// The 32-byte ECDH secret, or nothing when the peer's key is not an uncompressed point on the curve.
    [[nodiscard]] std::optional<std::string> agree(std::string_view peer_public_key) const;

    /// ECDSA over the SHA-256 of `message`, as the 64 bytes r, s. The nonce is that of RFC 6979.
    [[nodiscard]] std::string sign(std::string_view message) const;

private:
    P256Key(std::string_view scalar, std::string public_key);

    std::string scalar_;
    std::string public_key_;
};

/// RFC 8032. False too for a key that has not 32 bytes or a signature that has not 64.
[[nodiscard]] bool ed25519_verify(std::string_view public_key, std::string_view message, std::string_view signature);

/// Seals with DPAPI so that only the current Windows user can unseal. Never prompts; nothing when Windows refuses.
[[nodiscard]] std::optional<std::string> seal_for_user(std::string_view bytes);
[[nodiscard]] std::optional<std::string> unseal_for_user(std::string_view sealed);

}  // namespace quillet
