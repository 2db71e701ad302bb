/*
 * Agrees on fresh keys for a connection and numbers every sealed frame. When the relay reports a
 * peer, this side sends a random "hi"; the phone's own "hi" then completes the keys. A frame is an
 * 8-byte counter followed by the sealed JSON, and each direction has its own key and counter. A
 * new peer report drops the keys, and so does a frame that does not open.
 */
#include "app/phone/line/line_protocol.hpp"

#include <fmt/format.h>

#include "base/encoding.hpp"

namespace quillet::phone {
namespace {

constexpr std::string_view kLineLabel = "quillet-line-1";
constexpr std::size_t kIdBytes = 16;
constexpr std::size_t kHiBytes = 16;
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kCounterBytes = 8;
constexpr std::size_t kNoncePaddingBytes = 4;
/// The relay's and the app's texts are tiny. Reading a long one would only let the relay spend this computer's time.
constexpr std::size_t kMostTextBytes = 4'096;

// Fills the bytes from the last to the first: 258 gives six zero bytes, then 1 and 2.
std::string big_endian(std::uint64_t counter) {
    std::string bytes(kCounterBytes, '\0');
    for (std::size_t at = kCounterBytes; at-- > 0; counter >>= 8)
        bytes[at] = static_cast<char>(counter);
    return bytes;
}

// Four zero bytes and the eight of the counter make the 12-byte nonce usual for AES-GCM. It is
// unique as long as the counter never repeats under one key.
std::string nonce_of(const std::string& counter) {
    return std::string(kNoncePaddingBytes, '\0') + counter;
}

}  // namespace

std::string line_id(const LineCipher& cipher, std::string_view secret) {
    return hex_text(cipher.derive(kLineLabel, secret, "line", kIdBytes));
}

LineProtocol::Step LineProtocol::on_text(std::string_view text) {
    if (text.size() > kMostTextBytes) return {};
    const Result<Json> message = read_json(text);
    if (!message) return {};
    // Text that is too long, is no JSON or has neither member is ignored and does not end the
    // line.
    if (const std::optional<bool> connected = as_flag(member(*message, "peer"))) return on_peer(*connected);
    on_hi(text_at(*message, "hi"));
    return {};
}

// Any report, even of a peer that is already connected, starts the keying over. Here stays false,
// since the relay's word does not prove that the phone is there.
LineProtocol::Step LineProtocol::on_peer(bool connected) {
    keys_.reset();
    my_hi_.reset();
    if (!connected) return {.here = false};
    my_hi_ = cipher_.random(kHiBytes);
    return {.here = false, .reply = write_json(Json{{"hi", b64url_encode(*my_hi_)}})};
}

void LineProtocol::on_hi(std::string_view encoded) {
    const std::optional<std::string> phone_hi = b64url_decode(encoded);
    if (!my_hi_ || !phone_hi || phone_hi->size() != kHiBytes) return;
    // Used up: were it kept, a repeated "hi" would bring the same keys back with their counters at zero.
    const std::string both = *std::exchange(my_hi_, std::nullopt) + *phone_hi;
    // This computer's share comes first in the info text, and the phone must join the two in the
    // same order to get the same keys.
    keys_ = Keys{
        .to_phone = {cipher_.derive(kLineLabel, secret_, "to-phone" + both, kKeyBytes)},
        .to_pc = {cipher_.derive(kLineLabel, secret_, "to-pc" + both, kKeyBytes)},
    };
}

Result<LineProtocol::Step> LineProtocol::on_binary(std::string_view frame) {
    if (!keys_) return Step();
    Step step{.ask = open(keys_->to_pc, frame)};
    if (!step.ask) {
        keys_.reset();
        return fail("something on the line was not from the phone");
    }
    // The first frame that opens proves that the sender holds the secret. Later frames leave
    // presence as it is.
    if (keys_->to_pc.counter == 1) step.here = true;
    return step;
}

std::optional<Json> LineProtocol::open(LineKey& key, std::string_view frame) const {
    // Raised before the comparison, so the first frame must carry 1 and the next 2; a repeated,
    // skipped or reordered frame fails. A failure uses up a number too, but on_binary then drops
    // the keys.
    const std::string counter = big_endian(++key.counter);
    if (!frame.starts_with(counter)) return std::nullopt;
    const auto text = cipher_.open(key.key, nonce_of(counter), frame.substr(kCounterBytes), kLineLabel);
    if (!text) return std::nullopt;
    Result<Json> value = read_json(*text);
    if (!value) return std::nullopt;
    return std::make_optional<Json>(*std::move(value));
}

Result<std::optional<std::string>> LineProtocol::seal(const Json& value) {
    if (!keys_) return std::nullopt;
    const std::string text = write_json(value);
    // Checked before the counter is raised, so a refused value leaves no gap in the numbering.
    if (text.size() > kMostSaidBytes) return fail(fmt::format("{} bytes are too many", text.size()));
    const std::string counter = big_endian(++keys_->to_phone.counter);
    return counter + cipher_.seal(keys_->to_phone.key, nonce_of(counter), text, kLineLabel);
}

}  // namespace quillet::phone
