/*
 * Delivers one JSON note to a phone's push service. The endpoint is first matched to a known
 * service, then the note is encrypted under a one-time key, and the request is signed with the key
 * from the phone's subscription. The HTTP status then becomes delivered, gone or an error. Nothing
 * is kept between two messages.
 */
#include "app/phone/push/web_push.hpp"

#include <fmt/format.h>

#include "app/phone/keys.hpp"
#include "base/encoding.hpp"
#include "base/utf8.hpp"

namespace quillet::phone {
namespace {

using namespace std::literals;

constexpr std::size_t kSaltBytes = 16;
/// 4096, big-endian.
constexpr std::string_view kRecordSize = "\x00\x00\x10\x00"sv;
constexpr char kLastRecordMark = 0x02;
constexpr std::chrono::seconds kTokenLifetime = 12h;
constexpr std::size_t kMaxReplyBytes = 64 * 1024;
constexpr std::size_t kQuotedReplyChars = 120;

// Rebuilds the public key from the private scalar and compares it with the stored point, 0x04
// marking an uncompressed one. Without this, a mismatched pair would only show when the push
// service refuses the signature.
std::optional<P256Key> signing_key(const Push& push) {
    const std::optional<P256Key> key = P256Key::from_scalar(b64url_decode(push.d).value_or(""));
    const std::optional<std::string> x = b64url_decode(push.x);
    const std::optional<std::string> y = b64url_decode(push.y);
    if (!key || !x || !y || key->public_key() != "\x04" + *x + *y) return std::nullopt;
    return key;
}

Result<Delivery> delivery_of(const HttpsResponse& response, std::string_view host) {
    // Integer division takes in the whole class: 201 / 100 is 2. A lost subscription is a result
    // and not an error, so that the courier can mark the phone quiet.
    if (response.status / 100 == 2) return Delivery::delivered;
    if (response.status == 404 || response.status == 410) return Delivery::gone;
    return fail(
        fmt::format("{} said {}: {}", host, response.status, take_chars(lossy_utf8(response.body), kQuotedReplyChars)));
}

}  // namespace

std::optional<std::string> encrypt_push(const Push& push, std::string_view payload, const P256Key& ephemeral,
                                        std::string_view salt) {
    const std::string phone_key = b64url_decode(push.p256dh).value_or("");
    const std::optional<std::string> auth = b64url_decode(push.auth);
    const std::optional<std::string> shared = ephemeral.agree(phone_key);
    if (!auth || !shared) return std::nullopt;

    // The phone derives the same material, so the order is fixed: its key first, then the
    // ephemeral one. The s and sv suffixes keep the trailing zero byte of the labels, which a
    // plain C string would lose.
    const std::string material = derive_32(*auth, *shared, "WebPush: info\0"s + phone_key + ephemeral.public_key());
    const std::string key = derive_16(salt, material, "Content-Encoding: aes128gcm\0"sv);
    const std::string nonce = hkdf_sha256(salt, material, "Content-Encoding: nonce\0"sv, kGcmNonceBytes);

    // The header goes out in clear ahead of the sealed text: salt, record size, key length,
    // ephemeral key. The phone needs all of it to derive the key. The mark that ends the record is
    // sealed along with the payload.
    std::string body(salt);
    body += kRecordSize;
    body += static_cast<char>(kP256PointBytes);
    body += ephemeral.public_key();
    return body + aes_gcm_seal(key, nonce, std::string(payload) + kLastRecordMark);
}

Result<Delivery> WebPush::send(const Push& push, const Json& payload, std::chrono::seconds ttl) const {
    const std::optional<PushService> service = push_service_of(push.endpoint);
    if (!service) return fail("not a push service");
    const std::optional<P256Key> key = signing_key(push);
    // A new key pair and salt for each message, since the content key and nonce are derived from
    // them and must not repeat.
    const auto body = encrypt_push(push, write_json(payload), P256Key::generate(), random_bytes(kSaltBytes));
    if (!key || !body) return fail("the phone's keys are not usable");

    const Result<HttpsResponse> response = https_({
        .method = "POST",
        .host = service->host,
        .path = service->path,
        .headers = fmt::format("Authorization: vapid t={}, k={}\r\n"
                               "Content-Encoding: aes128gcm\r\n"
                               "Content-Type: application/octet-stream\r\n"
                               "TTL: {}\r\n"
                               "Urgency: high\r\n",
                               vapid_token(*key, service->host), b64url_encode(key->public_key()), ttl.count()),
        .body = *body,
        .max_bytes = kMaxReplyBytes,
    });
    if (!response) return fail(response.error());
    return delivery_of(*response, service->host);
}

// Signs the exact encoded text that is sent, so the claims can't be written anew after signing.
// The audience is the push service's host, and the expiry is in seconds: a clock at 1'000'000'000
// ms gives 1'000'000 + 43'200 = 1'043'200.
std::string WebPush::vapid_token(const P256Key& key, std::string_view host) const {
    const Json claims = {
        {"aud", fmt::format("https://{}", host)},
        {"exp", clock_.now_ms() / 1000 + kTokenLifetime.count()},
        {"sub", subject_},
    };
    const std::string text = b64url_encode(R"({"typ":"JWT","alg":"ES256"})") + '.' + b64url_encode(write_json(claims));
    return text + '.' + b64url_encode(key.sign(text));
}

}  // namespace quillet::phone
