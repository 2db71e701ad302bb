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
/// wanted is not copied. `JsonScanner` would decode every string and convert every number on the way.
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
        return read_value(record) && at_end();
    }

    [[nodiscard]] bool at_end() { return peek() == '\0' && rest_.empty(); }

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

    /// An object, for each of whose members `on_member(key)` reads or skips the value.
    [[nodiscard]] bool read_members(auto on_member) {
        return read_list('{', '}', [&] {
            std::string_view key;
            return read_value(key) && take(':') && on_member(key);
        });
    }

    [[nodiscard]] bool read_items(auto on_item) { return read_list('[', ']', on_item); }

    // These take no null.
    [[nodiscard]] bool read_value(auto& record) {
        return read_members([&](std::string_view key) { return pick(*this, key, record); });
    }
    [[nodiscard]] bool read_value(Quoted& quoted);
    [[nodiscard]] bool read_value(std::string_view& text);
    [[nodiscard]] bool read_value(bool& flag);
    [[nodiscard]] bool read_value(std::uint64_t& number);
    [[nodiscard]] bool read_value(std::int64_t& number);
    [[nodiscard]] bool read_value(double& number);

private:
    bool read_list(char opener, char closer, auto read_one) {
        if (!take(opener)) return false;
        if (take(closer)) return true;
        do {
            if (!read_one()) return false;
        } while (take(','));
        return take(closer);
    }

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
