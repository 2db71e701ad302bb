// A line without real cryptography, which the native build lacks. The real one meets Node's in the scenarios.
#pragma once

#include <string>

#include <fmt/format.h>

#include "app/phone/line/line_protocol.hpp"
#include "base/encoding.hpp"

namespace quillet::phone::toy {

// Each round hashes the bytes so far with the text and adds 16 hex digits, so 32 bytes take two
// rounds and 12 take one, cut short.
inline std::string digest(std::string_view text, std::size_t length) {
    std::string bytes;
    while (bytes.size() < length)
        bytes += fmt::format("{:016x}", std::hash<std::string>()(bytes + std::string(text)));
    return bytes.substr(0, length);
}

inline std::string random(std::size_t count) {
    static int draws = 0;
    return digest(std::to_string(++draws), count);
}

inline std::string derive(std::string_view salt, std::string_view secret, std::string_view info, std::size_t length) {
    return digest(fmt::format("{}|{}|{}", salt, secret, info), length);
}

/// Hides nothing, but binds everything.
inline std::string seal(std::string_view key, std::string_view nonce, std::string_view plain, std::string_view label) {
    // The last 16 bytes are a tag over key, nonce, text and label; open cuts off as many.
    return std::string(plain) + digest(fmt::format("{}|{}|{}|{}", key, nonce, plain, label), 16);
}

inline std::optional<std::string> open(std::string_view key, std::string_view nonce, std::string_view sealed,
                                       std::string_view label) {
    // With fewer than 16 bytes the subtraction wraps and substr returns everything: 10 bytes stay
    // 10, sealing them again gives 26, and the comparison fails.
    const std::string_view plain = sealed.substr(0, sealed.size() - 16);
    if (seal(key, nonce, plain, label) != sealed) return std::nullopt;
    return std::string(plain);
}

inline constexpr LineCipher kCipher{random, derive, seal, open};
inline const std::string kSecret = "secret";

/// The app's end of one keying, made from the computer's "hi" message.
class App {
public:
    // Needs hi_ to be declared before both_, which is built from it: the computer's bytes first,
    // then the app's.
    explicit App(std::string_view computer_hi)
        : both_(b64url_decode(text_at(read_json(computer_hi).value(), "hi")).value() + hi_) {}

    [[nodiscard]] std::string hi() const { return write_json(Json{{"hi", b64url_encode(hi_)}}); }

    [[nodiscard]] std::string frame(unsigned char counter, std::string_view text,
                                    const std::string& direction = "to-pc") const {
        // Twelve bytes, of which the frame carries the last eight. Counter 5 and the text "ab"
        // give 8 + 2 + 16 = 26 bytes.
        const std::string nonce = std::string(11, '\0') + static_cast<char>(counter);
        // The direction is part of the key, so a frame made for one way does not open as one for
        // the other.
        const std::string key = derive("quillet-line-1", kSecret, direction + both_, 32);
        return nonce.substr(4) + seal(key, nonce, text, "quillet-line-1");
    }

private:
    std::string hi_ = random(16);
    std::string both_;
};

}  // namespace quillet::phone::toy
