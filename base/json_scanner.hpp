#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quillet {

using JsonNumber = std::variant<std::uint64_t, std::int64_t, double>;

/// The tokens of a JSON text, for `read_json`. White space before a token is passed over.
/// A `[[nodiscard]]` function that returns false has failed, and `error` says why.
class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : text_(text), rest_(text) {}

    /// The first byte of the next token; zero at the end.
    [[nodiscard]] char peek();
    /// Takes the token if it comes next, and says whether it did.
    bool skip(char token);

    [[nodiscard]] bool expect(std::string_view token);
    [[nodiscard]] bool expect_end();
    [[nodiscard]] bool read_string(std::string& text);
    [[nodiscard]] bool read_number(JsonNumber& number);

    /// Fails at the current position.
    [[nodiscard]] bool refuse(std::string_view reason);

    /// The reason with its line and column. It never quotes the text, which may hold secrets.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool take(std::string_view bytes);
    bool take_digits();
    bool read_escape(std::string& text);
    bool read_unicode_escape(std::string& text);

    std::string_view text_;
    std::string_view rest_;
    std::string error_;
};

}  // namespace quillet
