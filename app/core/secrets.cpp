/*
 * Recognises secrets by their form alone, without looking anything up. Single words are tested by
 * prefix and length or by the shape of a JWT, whole lines by a telling key with a literal value,
 * and addresses by the login before the host. The address functions return views into the caller's
 * text, which must outlive them.
 */
#include "app/core/secrets.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet {
namespace {

using namespace std::string_view_literals;

struct TokenPrefix {
    std::string_view prefix;
    // Counts the whole word, prefix included: "ghp_" needs 26 more bytes to reach 30.
    std::size_t least_bytes;
};

constexpr TokenPrefix kClipTokenPrefixes[] = {
    {"sk-", 20},   {"sk_live_", 24}, {"sk_test_", 24}, {"rk_live_", 24}, {"whsec_", 30},      {"ghp_", 30},
    {"gho_", 30},  {"ghu_", 30},     {"ghs_", 30},     {"ghr_", 30},     {"github_pat_", 40}, {"glpat-", 24},
    {"xoxb-", 24}, {"xoxp-", 24},    {"xapp-", 24},    {"AKIA", 20},     {"ASIA", 20},        {"AIza", 30},
    {"ya29.", 30}, {"npm_", 40},     {"pypi-", 40},    {"hf_", 30},      {"gsk_", 40},        {"xai-", 40},
    {"SG.", 40},   {"dop_v1_", 40},
};

constexpr std::string_view kSecretKeyWords[] = {"password", "passwd", "passphrase", "secret",     "token",
                                                "api_key",  "apikey", "api-key",    "access_key", "private_key",
                                                "parola",   "sifre",  "şifre"};

constexpr std::string_view kQuotes = "\"'`";
constexpr std::size_t kLeastJwtBytes = 40;
constexpr std::size_t kLeastValueBytes = 6;

// The keyword must end the key, so "DB_PASSWORD" matches and "password_hint" does not. Quotes
// around a JSON key are trimmed first.
bool names_secret(std::string_view key) {
    const std::string lower = to_lower(trim_ascii(trim(key), kQuotes));
    return std::ranges::any_of(kSecretKeyWords, [&](std::string_view word) { return lower.ends_with(word); });
}

std::string_view bare_value(std::string_view value) {
    value = trim(value);
    // Trailing separators go before the quotes, which they would otherwise shield: `"abc123",`
    // becomes `abc123`. When nothing else is left, `npos + 1` wraps to 0 and the value is empty.
    value = value.substr(0, value.find_last_not_of(",;") + 1);
    return trim_ascii(trim(value), kQuotes);
}

bool is_letter(char32_t c) {
    // The cast to `char` keeps the value only below 0x80.
    return c < 0x80 ? is_ascii_alpha(static_cast<char>(c)) : is_alphabetic(c);
}

/// Not a call, a placeholder, a variable or a plain word.
bool is_literal_secret(std::string_view value) {
    if (value.size() < kLeastValueBytes || value.starts_with("process.")) return false;
    if (value.find_first_of("(){}<>[]$") != std::string_view::npos) return false;
    const std::u32string chars = decode_utf8(value);
    // Needs both a digit and a letter: "hunter2" passes, "required" and "123456" do not.
    return std::ranges::none_of(chars, is_white_space) && std::ranges::any_of(value, is_ascii_digit) &&
           std::ranges::any_of(chars, is_letter);
}

}  // namespace

// ".", "-", "_" and ":" are not in the set, so a token that contains them stays in one piece.
bool is_word_separator(char32_t code_point) {
    return is_white_space(code_point) || U"\"'`=,;()<>{}[]"sv.contains(code_point);
}

bool has_token_prefix(std::string_view word) {
    return std::ranges::any_of(kClipTokenPrefixes, [&](const TokenPrefix& row) {
        return word.size() >= row.least_bytes && word.starts_with(row.prefix);
    });
}

bool is_jwt_like(std::string_view word) {
    // Two dots separate the three parts of a signed token; their contents are not decoded.
    return word.size() >= kLeastJwtBytes && word.starts_with("eyJ") && std::ranges::count(word, '.') == 2;
}

bool has_secret_assignment(std::string_view line) {
    // Whichever sign comes first splits the line, so "token=ab:12cd" has the value "ab:12cd".
    const std::size_t sign = line.find_first_of("=:");
    return sign != std::string_view::npos && names_secret(line.substr(0, sign)) &&
           is_literal_secret(bare_value(line.substr(sign + 1)));
}

std::optional<std::string_view> address_login(std::string_view text) {
    const auto address = split_once(text, "://");
    if (!address) return std::nullopt;
    // The cut comes before the search for "@", so that one in a path or query is not taken for the
    // end of a login.
    const std::string_view authority = address->second.substr(0, address->second.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    return authority.substr(0, at);
}

std::optional<std::string_view> address_password(std::string_view text) {
    const std::optional<std::string_view> login = address_login(text);
    const auto parts = login ? split_once(*login, ":") : std::nullopt;
    if (!parts || parts->second.empty()) return std::nullopt;
    return parts->second;
}

}  // namespace quillet
