// Digests, key derivation and AES-GCM.
#include "app/platform/crypto.hpp"

#include <cstring>

#include "app/platform/crypto_library.hpp"

namespace quillet {
namespace {

using gcrypt::require;

// The length of the key alone picks the cipher, so these two lengths are the ones that `start_gcm`
// lets through.
constexpr std::size_t kAes128KeyBytes = 16;
constexpr std::size_t kAes256KeyBytes = 32;
// HKDF numbers its blocks with a single byte, starting at 1, so it can give 255 blocks of 32
// bytes: 8,160.
constexpr std::size_t kMaxHkdfBytes = 255 * kSha256Bytes;

using Digest = gcrypt::Owner<gcry_md_handle, gcry_md_close>;
using Cipher = gcrypt::Owner<gcry_cipher_handle, gcry_cipher_close>;

// Starts the library before opening, so callers need not. With GCRY_MD_FLAG_HMAC the handle must
// get its key before the first write. The caller owns the raw handle.
gcry_md_hd_t open_sha256(unsigned flags) {
    gcrypt::start();
    gcry_md_hd_t digest = nullptr;
    require(gcry_md_open(&digest, GCRY_MD_SHA256, flags));
    return digest;
}

// Reading finalizes the digest, and the pointer leads into the handle's own memory, so the bytes
// are copied out before the handle is reset or closed.
std::string read_digest(gcry_md_hd_t digest) {
    return {reinterpret_cast<const char*>(gcry_md_read(digest, GCRY_MD_SHA256)), kSha256Bytes};
}

// The pieces are written back to back with no separator: {"ab", "c"} gives the same result as
// {"a", "bc"}.
std::string hmac_sha256(std::string_view key, std::initializer_list<std::string_view> pieces) {
    const Digest digest(open_sha256(GCRY_MD_FLAG_HMAC));
    require(gcry_md_setkey(digest.get(), gcrypt::data(key), key.size()));
    for (const std::string_view piece : pieces) {
        gcry_md_write(digest.get(), gcrypt::data(piece), piece.size());
    }
    return read_digest(digest.get());
}

Cipher start_gcm(std::string_view key, std::string_view nonce, std::string_view associated_data) {
    ensure(key.size() == kAes128KeyBytes || key.size() == kAes256KeyBytes, "an AES key has 16 or 32 bytes");
    ensure(nonce.size() == kGcmNonceBytes, "a GCM nonce has 12 bytes");
    gcrypt::start();
    const int algorithm = key.size() == kAes128KeyBytes ? GCRY_CIPHER_AES128 : GCRY_CIPHER_AES256;
    gcry_cipher_hd_t opened = nullptr;
    require(gcry_cipher_open(&opened, algorithm, GCRY_CIPHER_MODE_GCM, 0));
    Cipher cipher(opened);
    // GCM takes the key first, then the nonce, then the associated data, all before any text goes
    // through the cipher.
    require(gcry_cipher_setkey(cipher.get(), key.data(), key.size()));
    require(gcry_cipher_setiv(cipher.get(), nonce.data(), nonce.size()));
    require(gcry_cipher_authenticate(cipher.get(), gcrypt::data(associated_data), associated_data.size()));
    return cipher;
}

}  // namespace

std::uint64_t random_u64() {
    std::uint64_t value = 0;
    // The temporary string lives until the end of the full expression, so its bytes are still
    // there while they are copied.
    std::memcpy(&value, random_bytes(sizeof value).data(), sizeof value);
    return value;
}

Sha256::Sha256() : state_(open_sha256(0), gcry_md_close) {}

void Sha256::update(std::string_view bytes) {
    gcry_md_write(state_.get(), gcrypt::data(bytes), bytes.size());
}

std::string Sha256::finish() {
    std::string digest = read_digest(state_.get());
    // The read above has finalized the state; without the reset a later `update` could not begin a
    // new message.
    gcry_md_reset(state_.get());
    return digest;
}

std::string sha256(std::string_view bytes) {
    Sha256 digest;
    digest.update(bytes);
    return digest.finish();
}

// libgcrypt has HKDF only from 1.11 on, so it is put together here from the library's HMAC.
std::string hkdf_sha256(std::string_view salt, std::string_view key_material, std::string_view info,
                        std::size_t length) {
    ensure(length <= kMaxHkdfBytes, "HKDF gives at most 8,160 bytes");
    // The extract step: the salt is the HMAC key and the key material is the message.
    const std::string key = hmac_sha256(salt, {key_material});
    std::string output;
    std::string block;
    // Each block hashes the one before it, which is empty on the first turn. For a length of 42,
    // two turns give 64 bytes and the last 22 are cut off; a length of 0 takes no turn. The limit
    // on `length` keeps `number` within its one byte.
    for (unsigned number = 1; output.size() < length; ++number) {
        block = hmac_sha256(key, {block, info, std::string(1, static_cast<char>(number))});
        output += block;
    }
    output.resize(length);
    return output;
}

std::string aes_gcm_seal(std::string_view key, std::string_view nonce, std::string_view plaintext,
                         std::string_view associated_data) {
    const Cipher cipher = start_gcm(key, nonce, associated_data);
    const std::size_t size = plaintext.size();
    // An empty plaintext still gives 16 bytes, the tag alone.
    std::string sealed(size + kGcmTagBytes, '\0');
    require(gcry_cipher_encrypt(cipher.get(), sealed.data(), size, gcrypt::data(plaintext), size));
    require(gcry_cipher_gettag(cipher.get(), sealed.data() + size, kGcmTagBytes));
    return sealed;
}

std::optional<std::string> aes_gcm_open(std::string_view key, std::string_view nonce, std::string_view sealed,
                                        std::string_view associated_data) {
    // This must come before the subtraction below, which would wrap round for fewer than 16 bytes.
    if (sealed.size() < kGcmTagBytes) return std::nullopt;
    const Cipher cipher = start_gcm(key, nonce, associated_data);
    const std::size_t size = sealed.size() - kGcmTagBytes;
    std::string plaintext(size, '\0');
    require(gcry_cipher_decrypt(cipher.get(), plaintext.data(), size, sealed.data(), size));
    // The tag can be compared only after decryption, so until this line `plaintext` is unverified
    // and must not leave the function.
    if (gcry_cipher_checktag(cipher.get(), sealed.data() + size, kGcmTagBytes) != 0) return std::nullopt;
    return plaintext;
}

}  // namespace quillet
