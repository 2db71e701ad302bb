#include "app/clips/classify.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/secrets.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::clips {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

constexpr std::size_t kMaxSecretBytes = 20'000;
constexpr std::size_t kMaxLinkBytes = 4096;
constexpr std::size_t kMaxColorBytes = 48;

constexpr std::size_t kMinPasswordBytes = 8;
constexpr std::size_t kMaxPasswordBytes = 64;
constexpr std::string_view kPasswordMarks = "!@#$%^&*?~+";
/// These make a word a path or a piece of code.
constexpr std::string_view kNeverInPasswords = "()<>{}[]/\\\"'`;,";

constexpr std::size_t kMinTokenBytes = 32;
constexpr std::size_t kMaxTokenBytes = 512;
constexpr std::string_view kTokenMarks = "_-+/=";
constexpr int kMaxTokenSlashes = 3;
constexpr double kMinTokenBitsPerByte = 4.2;

constexpr std::string_view kSchemeEnd = "://";
constexpr std::string_view kAuthorityEnds = "/?#";
constexpr std::string_view kClipColorPrefixes[] = {"rgb(", "rgba(", "hsl(", "hsla(", "oklch("};

/// Whether the test holds for any of the pieces between the characters that cut.
bool any_piece(std::string_view text, bool (*cuts)(char32_t), bool (*test)(std::string_view)) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size();) {
        const DecodedChar next = first_char(text.substr(at));
        if (cuts(next.code_point)) {
            if (test(text.substr(start, at - start))) return true;
            start = at + next.size;
        }
        at += next.size;
    }
    return test(text.substr(start));
}

bool has_white_space(std::string_view text) {
    return std::ranges::any_of(decode_utf8(text), is_white_space);
}

std::string_view authority_of(std::string_view after_scheme) {
    return after_scheme.substr(0, after_scheme.find_first_of(kAuthorityEnds));
}

bool has_all_char_classes(std::string_view word) {
    return std::ranges::any_of(word, is_ascii_lower) && std::ranges::any_of(word, is_ascii_upper) &&
           std::ranges::any_of(word, is_ascii_digit);
}

bool looks_like_password(std::string_view word) {
    return word.size() >= kMinPasswordBytes && word.size() <= kMaxPasswordBytes && has_all_char_classes(word) &&
           word.find_first_of(kPasswordMarks) != kNowhere && word.find_first_of(kNeverInPasswords) == kNowhere;
}

double entropy_bits_per_byte(std::string_view word) {
    std::array<int, 128> counts{};
    for (const unsigned char byte : word)
        ++counts[byte % counts.size()];
    double bits = 0;
    for (const int count : counts) {
        const double share = count / static_cast<double>(word.size());
        if (count > 0) bits -= share * std::log2(share);
    }
    return bits;
}

bool looks_like_token(std::string_view word) {
    const auto is_token_char = [](char c) { return is_ascii_alnum(c) || kTokenMarks.contains(c); };
    return word.size() >= kMinTokenBytes && word.size() <= kMaxTokenBytes && has_all_char_classes(word) &&
           std::ranges::all_of(word, is_token_char) && std::ranges::count(word, '/') <= kMaxTokenSlashes &&
           entropy_bits_per_byte(word) >= kMinTokenBitsPerByte;
}

bool is_known_token(std::string_view word) {
    return has_token_prefix(word) || is_jwt_like(word);
}

bool has_address_with_password(std::string_view word) {
    while (const auto address = split_once(word, kSchemeEnd)) {
        word = address->second;
        const auto login_and_host = split_once(authority_of(word), "@");
        if (!login_and_host) continue;
        const auto user_and_password = split_once(login_and_host->first, ":");
        if (user_and_password && !user_and_password->second.empty()) return true;
    }
    return false;
}

bool is_secret(std::string_view text) {
    if (text.size() > kMaxSecretBytes) return false;
    if (text.contains(kPemBegin) && text.contains(kPemPrivateKey)) return true;
    if (any_piece(text, is_word_separator, is_known_token)) return true;
    if (any_piece(text, is_white_space, has_address_with_password)) return true;
    if (std::ranges::any_of(split_lines(text), has_secret_assignment)) return true;
    return !has_white_space(text) && !text.contains(kSchemeEnd) &&
           (looks_like_password(text) || looks_like_token(text));
}

bool is_link(std::string_view text) {
    const auto rest = text.starts_with("https") ? strip_prefix(text, "https://") : strip_prefix(text, "http://");
    return rest && text.size() <= kMaxLinkBytes && !has_white_space(text) && !authority_of(*rest).empty();
}

bool is_color(std::string_view text) {
    if (const auto digits = strip_prefix(text, "#")) {
        const std::size_t count = digits->size();
        return (count == 3 || count == 4 || count == 6 || count == 8) && std::ranges::all_of(*digits, is_ascii_hex);
    }
    const auto begins = [&](std::string_view prefix) { return starts_with_ignore_case(text, prefix); };
    return std::ranges::any_of(kClipColorPrefixes, begins) && text.size() <= kMaxColorBytes && text.ends_with(')') &&
           std::ranges::count(text, '(') == 1 && std::ranges::any_of(text, is_ascii_digit);
}

}  // namespace

ClipKind classify_clip(std::string_view text) {
    if (is_secret(text)) return ClipKind::secret;
    if (is_link(text)) return ClipKind::link;
    return is_color(text) ? ClipKind::color : ClipKind::text;
}

}  // namespace quillet::clips
