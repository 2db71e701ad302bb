/*
 * Encrypts a picture here and keeps it at the web service, which receives the sealed bytes and a
 * hash of the deletion password. The service's receipt gives the id and the end time, and upload
 * adds the key and password to make a complete link. That link is then all that is needed to build
 * the address or to take the picture down.
 */
#include "app/phone/share/picture_store.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/platform/crypto.hpp"
#include "base/encoding.hpp"
#include "base/text.hpp"

namespace quillet::phone {
namespace {

constexpr std::string_view kPictureLabel = "quillet-picture-1";
constexpr std::string_view kStorePath = "/api/pic.php";
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kPassBytes = 24;
constexpr std::size_t kIdChars = 16;
constexpr std::size_t kMostReplyBytes = 4'096;
constexpr std::uint64_t kMsPerSecond = 1'000;

// Gives the nonce followed by the sealed text, which holds a two-byte big-endian length, the JSON
// with the type, and the picture. A JSON of 20 bytes gets the length 0x00 0x14, which tells a
// reader where the picture starts.
std::string picture_blob(std::string_view key, SharedPicture picture) {
    const std::string meta = write_json(Json{{"type", picture.type}});
    // The braces make a string of two characters; parentheses would mean a count and a character.
    const std::string length{static_cast<char>(meta.size() >> 8), static_cast<char>(meta.size())};
    picture.bytes.insert(0, length + meta);
    const std::string nonce = random_bytes(kGcmNonceBytes);
    picture.bytes = aes_gcm_seal(key, nonce, picture.bytes, kPictureLabel);
    return nonce + std::move(picture.bytes);
}

/// The id goes into an address and onto the clipboard, so it is held to its form.
Result<Link> read_receipt(const HttpsResponse& reply) {
    if (reply.status == 413) return fail(std::string(kTooBig));
    if (reply.status == 429 || reply.status == 507) return fail(std::string(kTooMany));
    if (reply.status != 200) return fail(fmt::format("the store said {}", reply.status));

    const Json receipt = read_json(reply.body).value_or(Json());
    const std::string_view id = text_at(receipt, "id");
    const std::optional<std::uint64_t> ends = as_unsigned(member(receipt, "ends"));
    // The fixed length matters to address_of as well, which writes the id and the key with nothing
    // between them.
    if (id.size() != kIdChars || !std::ranges::all_of(id, is_ascii_alnum) || !ends) {
        return fail("the store said something else");
    }
    // The store gives seconds, the link holds milliseconds: 1'700'000'000 becomes
    // 1'700'000'000'000. The cap keeps the product from wrapping round to an early time.
    constexpr std::uint64_t kLatest = std::numeric_limits<std::uint64_t>::max() / kMsPerSecond;
    return Link{.id = std::string(id), .ends = std::min(*ends, kLatest) * kMsPerSecond};
}

}  // namespace

Result<Link> PictureStore::upload(SharedPicture picture) const {
    if (picture.bytes.size() > kMostSharedBytes) return fail(std::string(kTooBig));
    const std::string key = random_bytes(kKeyBytes);
    // The hash is taken of the encoded text, not of the random bytes, because take_down later
    // sends that text as it is.
    const std::string pass = b64url_encode(random_bytes(kPassBytes));
    const HttpsRequest request{
        .method = "PUT",
        .host = host_,
        .path = std::string(kStorePath),
        .headers = fmt::format("Content-Type: application/octet-stream\r\nX-Pass: {}\r\n", hex_text(sha256(pass))),
        .body = picture_blob(key, std::move(picture)),
        .max_bytes = kMostReplyBytes,
    };
    ASSIGN_OR_RETURN(const HttpsResponse reply, https_(request));
    ASSIGN_OR_RETURN(Link link, read_receipt(reply));
    link.key = b64url_encode(key);
    link.pass = pass;
    return link;
}

Result<void> PictureStore::take_down(const Link& link) const {
    const HttpsRequest request{
        .method = "DELETE",
        .host = host_,
        .path = fmt::format("{}?id={}", kStorePath, link.id),
        .headers = fmt::format("X-Pass: {}\r\n", link.pass),
        .max_bytes = kMostReplyBytes,
    };
    ASSIGN_OR_RETURN(const HttpsResponse reply, https_(request));
    if (reply.status == 200 || reply.status == 404) return {};
    return fail(fmt::format("the store said {} to a delete", reply.status));
}

std::string PictureStore::address_of(const Link& link) const {
    return fmt::format("https://{}/s/#{}{}", host_, link.id, link.key);
}

}  // namespace quillet::phone
