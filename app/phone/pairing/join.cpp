/*
 * Draws the code a phone joins with, and turns the phone's answer into a record that can be
 * stored. The answer goes through `join_from_value`, which checks its shape, and then `admit`,
 * which checks its secret and how it can be reached and tidies its names.
 */
#include "app/phone/pairing/join.hpp"

#include "app/phone/store/record_reader.hpp"
#include "base/encoding.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::phone {
namespace {

constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kCodeChars = 16;
constexpr std::size_t kGroupChars = 4;
constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kMaxNameChars = 40;

}  // namespace

std::string draw_pairing_code(const std::function<std::uint8_t()>& random_byte) {
    // The bytes above the last whole round of the alphabet would favour its first characters.
    constexpr std::size_t kFairBytes = 256 / kCodeAlphabet.size() * kCodeAlphabet.size();
    std::string code;
    while (code.size() < kCodeChars) {
        // Thirty characters go eight whole times into 256, so bytes 0 to 239 count and 240 to 255
        // are drawn again.
        if (const std::size_t byte = random_byte(); byte < kFairBytes)
            code += kCodeAlphabet[byte % kCodeAlphabet.size()];
    }
    return code;
}

std::string with_dashes(std::string_view code) {
    std::string shown;
    for (std::size_t i = 0; i < code.size(); i += kGroupChars) {
        if (i > 0) shown += '-';
        shown += code.substr(i, kGroupChars);
    }
    return shown;
}

Result<Join> join_from_value(const Json& value) {
    RecordReader read(value);
    return read.finish(Join{
        .name = read.text("name"),
        .secret = read.text("secret"),
        .push = read.optional_record("push", push_from_value),
        .app = read.optional_record("app", app_from_value),
    });
}

std::string clean_phone_name(std::string_view text, std::size_t limit) {
    // Cutting decoded characters rather than bytes cannot split a UTF-8 sequence.
    std::u32string kept = decode_utf8(text);
    std::erase_if(kept, is_control);
    return encode_utf8(kept.substr(0, limit));
}

Result<Phone> admit(const Join& join, std::string id, std::uint64_t now_ms) {
    if (b64url_decode(join.secret).value_or("").size() != kSecretBytes) return fail("its secret is not one");
    // A push endpoint must belong to a known service even when an app is named; without one, an
    // app is enough.
    const bool reachable = join.push ? push_service_of(join.push->endpoint).has_value() : join.app.has_value();
    if (!reachable) return fail("its push service is not a known one");

    Phone phone;
    phone.id = std::move(id);
    // Trimmed after the cut, which may itself end on a space. A name with nothing left gets the
    // default below.
    phone.name = trim(clean_phone_name(join.name, kMaxNameChars));
    if (phone.name.empty()) phone.name = "Phone";
    phone.added = now_ms;
    phone.secret = join.secret;
    phone.push = join.push;
    if (join.app) phone.app = App{clean_phone_name(join.app->os, kMaxNameChars)};
    return phone;
}

}  // namespace quillet::phone
