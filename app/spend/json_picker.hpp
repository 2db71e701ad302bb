#pragma once

#include <cstdint>
#include <forward_list>
#include <optional>
#include <string>
#include <string_view>

namespace quillet::spend {

using Text = std::optional<std::string_view>;

/// A sound JSON string as it stands in the line, for a text that is full of escapes and seldom needed.
struct Quoted {
    std::string_view json;
    bool escaped = false;

    [[nodiscard]] std::string text() const;
};

/// Picks a few members out of a long line of JSON. All of the line is checked, but no tree is built and what is not
/// wanted is not copied.
///
/// A record is read through `bool pick(JsonPicker&, std::string_view key, Record&)`, which calls `read` for a member
/// that it wants and `skip` for any other. Null reads as absent. A false result means bad JSON or a value of another
/// type, and ends the reading. Texts live as long as the line and the picker.
class JsonPicker {
public:
    explicit JsonPicker(std::string_view line) : rest_(line) {}

    /// The line must be exactly one object.
    template <class Record>
    [[nodiscard]] bool read_line(Record& record) {
        return read_object(record) && peek() == '\0' && rest_.empty();
    }

    template <class T>
    [[nodiscard]] bool read(std::optional<T>& value) {
        value.reset();
        return peek() == 'n' ? take_word("null") : read_value(value.emplace());
    }

    /// Absent is 0.
    template <std::integral Integer>
    [[nodiscard]] bool read(Integer& number) {
        number = 0;
        return peek() == 'n' ? take_word("null") : read_value(number);
    }

    /// Passes over one value of any kind and depth.
    [[nodiscard]] bool skip();

private:
    template <class Record>
    bool read_object(Record& record) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string_view key;
            if (!read_value(key) || !take(':') || !pick(*this, key, record)) return false;
        } while (take(','));
        return take('}');
    }

    bool read_value(auto& record) { return read_object(record); }
    bool read_value(Quoted& quoted);
    bool read_value(std::string_view& text);
    bool read_value(bool& flag);
    bool read_value(std::uint64_t& number);
    bool read_value(std::int64_t& number);

    /// The first byte after any white space; zero at the end.
    char peek() {
        while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\t' || rest_[0] == '\r' || rest_[0] == '\n')) {
            rest_.remove_prefix(1);
        }
        return rest_.empty() ? '\0' : rest_[0];
    }

    bool take(char token) {
        if (peek() != token) return false;
        rest_.remove_prefix(1);
        return true;
    }

    bool take_word(std::string_view word);
    /// Empty when no number comes next.
    std::string_view take_number();
    bool skip_string(bool& escaped);
    bool skip_key();
    bool skip_scalar();

    std::string_view rest_;
    std::forward_list<std::string> unescaped_;
};

}  // namespace quillet::spend
