#include "app/bridge/talk/redaction.hpp"

#include <utility>

#include "app/core/secrets.hpp"
#include "base/text.hpp"
#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace quillet::bridge {
namespace {

constexpr std::string_view kMask = "•••";
constexpr std::string_view kPemEnd = "-----END ";
constexpr std::string_view kPemRule = "-----";
constexpr std::size_t kNowhere = std::string_view::npos;

/// The PEM block that the text begins with. One that is not closed reaches to the end.
std::string_view leading_block(std::string_view text) {
    const std::size_t end = text.find(kPemEnd);
    const std::size_t rule = end == kNowhere ? kNowhere : text.find(kPemRule, end + kPemEnd.size());
    return rule == kNowhere ? text : text.substr(0, rule + kPemRule.size());
}

std::string without_key_blocks(std::string_view text) {
    std::string kept;
    for (std::size_t begin = 0; (begin = text.find(kPemBegin)) != kNowhere;) {
        const std::string_view block = leading_block(text.substr(begin));
        kept.append(text.substr(0, begin)).append(block.contains(kPemPrivateKey) ? kMask : block);
        text.remove_prefix(begin + block.size());
    }
    return kept.append(text);
}

/// For an assignment that is not all of its line, as in "API_KEY=… npm test" and "--password=…".
bool is_assigned_secret(std::string_view key, std::string_view value) {
    return !key.empty() && has_secret_assignment(join({key.substr(key.rfind(':') + 1), value}, "="));
}

bool is_token(std::string_view word) {
    return has_token_prefix(word) || is_jwt_like(word);
}

/// A token given as an address's user, as in "https://ghp_…@host/", which the service takes for its password; or one
/// after a name and ":", as in "curl -u me:ghp_…" and "-Token:ghp_…".
std::optional<std::string_view> embedded_token(std::string_view word) {
    if (const std::optional<std::string_view> login = address_login(word); login && is_token(*login)) return login;
    const std::size_t colon = word.rfind(':');
    if (colon != kNowhere && is_token(word.substr(colon + 1))) return word.substr(colon + 1);
    return std::nullopt;
}

/// `key` is what the word is assigned to, if anything.
void redact_word(std::string_view word, std::string_view key, std::string& out) {
    if (is_token(word) || is_assigned_secret(key, word)) {
        out.append(kMask);
    } else if (const auto secret = address_password(word).or_else([&] { return embedded_token(word); })) {
        const auto start = static_cast<std::size_t>(secret->data() - word.data());
        out.append(word.substr(0, start)).append(kMask).append(word.substr(start + secret->size()));
    } else {
        out.append(word);
    }
}

/// Follows a line word by word to tell what the next word is assigned to: A=… as a shell writes it, and $env:A = …,
/// a['A'] = …, "a": … and a: … as scripts and configuration files do.
class Assignment {
public:
    [[nodiscard]] std::string_view key() const { return key_; }

    void word(std::string_view word) {
        if (word.empty()) return;
        gap_ = false;
        if (word.ends_with(':')) {
            key_ = word.size() > 1 ? word.substr(0, word.size() - 1) : last_;
            spaced_ = true;
            last_ = {};
        } else {
            key_ = {};
            last_ = word;
        }
    }

    void separator(char32_t sign) {
        if (sign == '=') {
            // In a shell "A= b" runs b; a blank before the sign, as in "$A = b", tells a language that allows one
            // after.
            key_ = std::exchange(last_, {});
            spaced_ = gap_;
        } else if (sign == '"' || sign == '\'' || sign == '`' || ((sign == '[' || sign == ']') && key_.empty())) {
            // A quoted value, or a quoted key in a subscript.
        } else if (is_white_space(sign)) {
            if (!spaced_) key_ = {};
        } else {
            key_ = last_ = {};
        }
        gap_ = true;
    }

private:
    std::string_view last_;
    std::string_view key_;
    bool gap_ = false;
    bool spaced_ = false;
};

void redact_words(std::string_view text, std::string& out) {
    std::size_t word_start = 0;
    Assignment assignment;
    for (std::size_t at = 0; at < text.size();) {
        const DecodedChar next = first_char(text.substr(at));
        if (is_word_separator(next.code_point)) {
            const std::string_view word = text.substr(word_start, at - word_start);
            redact_word(word, assignment.key(), out);
            assignment.word(word);
            assignment.separator(next.code_point);
            out.append(text.substr(at, next.size));
            word_start = at + next.size;
        }
        at += next.size;
    }
    redact_word(text.substr(word_start), assignment.key(), out);
}

void redact_line(std::string_view line, std::string& out) {
    if (!has_secret_assignment(line)) return redact_words(line, out);
    const std::size_t sign = line.find_first_of("=:");
    redact_words(line.substr(0, sign), out);
    out.append(1, line[sign]).append(" ").append(kMask).append(line.ends_with('\n') ? "\n" : "");
}

}  // namespace

std::string mask_secrets(std::string_view text) {
    const std::string keyless = without_key_blocks(text);
    std::string masked;
    for (std::string_view rest = keyless; !rest.empty();) {
        const std::size_t feed = rest.find('\n');
        const std::string_view line = feed == kNowhere ? rest : rest.substr(0, feed + 1);
        redact_line(line, masked);
        rest.remove_prefix(line.size());
    }
    return masked;
}

std::string mask_private_keys(std::string_view text, std::size_t limit) {
    std::string masked = mask_secrets(text);
    return take_chars(masked, limit).size() == masked.size() ? masked : cut_chars(masked, limit - 1);
}

}  // namespace quillet::bridge
